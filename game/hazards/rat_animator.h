#pragma once
// Sets the walking speed of a mouse's animation (its parameter "Speed"); the scene may call it.
#include "engine/anim/animator.h"
#include "engine/core/handle.h"

class RatAnimator : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;

    void SetMoveSpeed(float speed) {
        if (engine::Animator* a = anim.Get()) a->SetFloat("Speed", speed);
    }
};
