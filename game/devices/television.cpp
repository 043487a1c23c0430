/*
 * Delays both reactions to the plug with routines, and each plug event first stops whatever the
 * previous one left pending. The base class hears of the connection only in SwitchedOn, after the
 * start delay, but of a disconnection at once.
 */
#include "game/devices/television.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/devices/device_feedback.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::VellUtilities;

void Television::Awake() {
    NoBatteryObject::Awake();
    if (!anim) anim = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    baseScale_ = GetTransform().LocalScale();
}

void Television::Init() {
    NoBatteryObject::Init();
    InitRope();
}

void Television::OnConnected() {
    // Drops a pending Empty fade, so a replug within 0.3 s does not darken the screen.
    StopAllRoutines();
    StartRoutine(VellUtilities::Delay(kStartDelay, [this] { SwitchedOn(); }));
}

void Television::SwitchedOn() {
    if (engine::Animator* a = anim.Get()) a->CrossFade("Full", 0.0f);
    device_feedback::PlaySound("TV", 0.5f, 1.0f);
    device_feedback::Vibrate(VibrationType::NotificationSuccess);
    auto pulse = [this](float t) {
        GetTransform().SetLocalScale(baseScale_ * (1.0f + 0.1f * std::clamp(QuillonUtilities::Easing::Yoyo(t), 0.0f, 1.0f)));
    };
    StartRoutine(VellUtilities::FloatLerp(0.2f, pulse).Run());
    NoBatteryObject::OnConnected();
}

void Television::OnDisconnected() {
    StopAllRoutines();
    // A pulse stopped midway would leave the set enlarged; baseScale_ is the scale read in Awake.
    GetTransform().SetLocalScale(baseScale_);
    StartRoutine(VellUtilities::Delay(kEmptyDelay, [this] {
        if (engine::Animator* a = anim.Get()) a->CrossFade("Empty", 0.0f);
    }));
    device_feedback::Vibrate(VibrationType::NotificationFailure);
    NoBatteryObject::OnDisconnected();
}
