#pragma once
// The body of a phone skin as the phone adopts it: its animator, the colour changer that takes
// the battery colour's material, and the point where the cable's weight goes.
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "game/economy/replica_skin.h"
#include "game/feedback/renderer_color_changer.h"

class PhoneSkin : public ReplicaSkin {
public:
    engine::Handle<engine::Animator> Anim;
    engine::Handle<QuillonUtilities::RendererColorChanger> ColorChanger;
    engine::Handle<engine::GameObject> WeightPos;
};
