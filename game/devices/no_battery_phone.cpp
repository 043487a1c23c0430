/*
 * Turns plug events and frame time into a battery level and drives the phone's look from it.
 * OnConnected and OnDisconnected only switch the state; Update then moves currentBattery_, poses
 * the animator by the charge ratio and makes the steps to Full and NoBattery. Reaching Full runs
 * OnCharged, which marks the phone as connected, while a pull takes that mark back. Awake fills
 * the unset handles the other methods use, and SetPhoneSkin swaps them for those of another body.
 */
#include "game/devices/no_battery_phone.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/devices/device_feedback.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"
#include "game/power/my_rope.h"

using QuillonUtilities::VellUtilities;

void NoBatteryPhone::Awake() {
    NoBatteryObject::Awake();
    engine::GameObject& self = GetGameObject();
    if (!weight) weight = self.FindChild("Weight");
    if (!visual) visual = self.FindChild("Visual");
    if (!anim) anim = self.GetComponentInChildren<engine::Animator>(true);
    if (!colorChanger) colorChanger = self.GetComponentInChildren<QuillonUtilities::RendererColorChanger>(true);
}

void NoBatteryPhone::ColourBody() {
    currentMat_ = PhoneMaterial();
    if (auto* changer = colorChanger.Get()) changer->SetMaterial(currentMat_);
}

void NoBatteryPhone::Init() {
    NoBatteryObject::Init();
    ColourBody();
    if (MyRope* rope = Rope(); rope && weight) rope->SetFirst(weight.Get());
    InitRope();
    // A phone whose plug started in a socket is already charging: keep it.
    if (!connectionSeen_) {
        // connectionSeen_ guards this reset because OnConnected may run before Init; without it
        // the phone would lose its charge state.
        currentState_ = State::NoBattery;
        currentBattery_ = 0.0f;
    }
}

void NoBatteryPhone::SetPhoneSkin(PhoneSkin& skin) {
    engine::GameObject* old = visual.Get();
    // The old body goes only if it is a different object, so adopting the current body again does
    // not destroy it.
    if (old && old != &skin.GetGameObject()) GetScene().DestroyImmediate(*old);
    visual = &skin.GetGameObject();
    anim = skin.Anim;
    colorChanger = skin.ColorChanger;
    if (engine::GameObject* w = weight.Get(); w && skin.WeightPos) w->GetTransform().SetPosition(skin.WeightPos->GetTransform().Position());
    // Comes last because the colour must go to the new skin's changer, not the old one.
    ColourBody();
}

void NoBatteryPhone::OnConnected() {
    connectionSeen_ = true;
    if (engine::Animator* a = anim.Get()) a->CrossFade("Full", 0.0f);
    device_feedback::Vibrate(VibrationType::ImpactLight);
    // Charging starts a frame later in a routine, so a pull within that frame cancels it through
    // StopAllRoutines.
    StartRoutine(VellUtilities::DelayFrame(1, [this] { currentState_ = State::Charging; }));
}

void NoBatteryPhone::OnDisconnected() {
    connectionSeen_ = true;
    StopAllRoutines();
    // Stopping the routines can cut the OnCharged pulse midway, so the scale is put back by hand.
    if (engine::GameObject* v = visual.Get()) v->GetTransform().SetLocalScale(glm::vec3(1.0f));
    currentState_ = State::LowBattery;
    SetIsConnecting(false);
}

void NoBatteryPhone::HoldAnimation(float ratio) {
    if (engine::Animator* a = anim.Get()) {
        a->SetSpeed(0.0f);
        // Speed is zero, so only the ratio moves the pose: half charged gives 0.5 x 0.637 = 0.3185
        // of the clip.
        a->SetNormalizedTime(glm::mix(0.0f, startFullAnimationTime, ratio));
    }
}

void NoBatteryPhone::Update() {
    const float dt = Time().deltaTime;
    if (currentState_ == State::Charging) currentBattery_ += dt;
    else if (currentState_ == State::LowBattery) currentBattery_ -= dt * downDuration;
    currentBattery_ = std::clamp(currentBattery_, 0.0f, ChargeDuration);
    // A zero ChargeDuration counts as full, which avoids dividing by zero.
    const float ratio = ChargeDuration > 0.0f ? currentBattery_ / ChargeDuration : 1.0f;
    if (currentState_ == State::Charging) {
        HoldAnimation(ratio);
        if (ratio >= 1.0f) {
            currentState_ = State::Full;
            OnCharged();
        }
    } else if (currentState_ == State::LowBattery) {
        if (currentBattery_ > 0.0f) {
            HoldAnimation(ratio);
        } else {
            currentState_ = State::NoBattery;
            if (engine::Animator* a = anim.Get()) {
                a->SetSpeed(1.0f);
                a->CrossFade("Empty", 0.0f);
            }
        }
    }
}

void NoBatteryPhone::OnCharged() {
    SetIsConnecting(true);
    device_feedback::PlaySound("Phone", 0.3f, 1.0f);
    device_feedback::VibratePattern("0,2,0,2,0,2");
    // The pulse holds its own handle to this body, so a skin change midway neither scales the new
    // body nor touches a destroyed one.
    engine::Handle<engine::GameObject> body = visual;
    auto pulse = [body](float t) {
        if (engine::GameObject* v = body.Get()) {
            v->GetTransform().SetLocalScale(glm::vec3(1.0f + 0.2f * std::clamp(QuillonUtilities::Easing::Yoyo(t), 0.0f, 1.0f)));
        }
    };
    StartRoutine(VellUtilities::FloatLerp(0.1f, pulse).Run());
}
