#include "game/devices/toaster.h"

#include "engine/core/game_object.h"
#include "game/devices/device_feedback.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::VellUtilities;

void Toaster::Awake() {
    NoBatteryObject::Awake();
    if (!anim) anim = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void Toaster::OnEnable() {
    engine::Animator* a = anim.Get();
    if (!a || toasting_) return;
    a->SetNormalizedTime(kRestPose);
    // A fixed pose until the toast starts; a toast that started meanwhile keeps its animation.
    StartRoutine(VellUtilities::DelayFrame(1, [this] {
        if (engine::Animator* held = anim.Get(); held && !toasting_) held->SetEnabled(false);
    }));
}

void Toaster::Init() {
    NoBatteryObject::Init();
    InitRope();
}

void Toaster::OnConnected() {
    // One toast per stage: a second connection before the first is done pays nothing more.
    if (isBaked_ || toasting_) return;
    toasting_ = true;
    if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
    if (engine::BoxCollider* c = col.Get()) c->SetEnabled(false);
    StartRoutine(VellUtilities::Delay(kToastSeconds, [this] { Baked(); }));
}

void Toaster::Baked() {
    isBaked_ = true;
    device_feedback::PlaySound("Toaster", 0.05f, 1.0f);
    device_feedback::Vibrate(VibrationType::ImpactMedium);
    device_feedback::Play(particle);
    device_feedback::PlayEffect(*this, "CompleteEff", GetTransform().Position() + glm::vec3(0, 1, 0));
    NoBatteryObject::OnConnected();
}
