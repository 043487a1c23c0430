#include "game/devices/one_shot_device.h"

#include "engine/core/game_object.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::VellUtilities;

void OneShotDevice::Awake() {
    NoBatteryObject::Awake();
    if (!anim) anim = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void OneShotDevice::OnEnable() {
    engine::Animator* a = anim.Get();
    if (!a || started_) return;
    a->SetNormalizedTime(kRestPose);
    // A fixed pose until the run starts; a run that started meanwhile keeps its animation.
    StartRoutine(VellUtilities::DelayFrame(1, [this] {
        if (engine::Animator* held = anim.Get(); held && !started_) held->SetEnabled(false);
    }));
}

void OneShotDevice::Init() {
    NoBatteryObject::Init();
    InitRope();
}

void OneShotDevice::OnConnected() {
    // One run per stage: a second connection before the first is over pays nothing more.
    if (finished_ || started_) return;
    started_ = true;
    StartRun();
}

void OneShotDevice::Finish() {
    finished_ = true;
    NoBatteryObject::OnConnected();
}
