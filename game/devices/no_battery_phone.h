#pragma once
// A phone with an empty battery: plugged in it fills its battery over ChargeDuration seconds and
// is done when full; pulled out, the battery drains (downDuration seconds of charge per second)
// and the phone is no longer done. Plugged in again it charges on from what is left.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/render/material.h"
#include "game/devices/no_battery_object.h"
#include "game/devices/phone_skin.h"
#include "game/feedback/renderer_color_changer.h"

class NoBatteryPhone : public NoBatteryObject {
public:
    enum class State : std::int32_t { NoBattery = 0, LowBattery = 1, Charging = 2, Full = 3 };
    static constexpr float startFullAnimationTime = 0.637f;

    // Scene data (found among the children at creation when not set).
    engine::Handle<engine::GameObject> weight;  // the cable's first end on the phone
    engine::Handle<QuillonUtilities::RendererColorChanger> colorChanger;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> visual;  // the current phone body
    float ChargeDuration = 0.5f;
    float downDuration = 0.3f;

    State CurrentState() const { return currentState_; }
    float CurrentBattery() const { return currentBattery_; }
    std::string_view Kind() const override { return "NoBatteryPhone"; }

    void Init() override;
    // Replaces the phone's body by the skin's (the skin's object is a child of the phone).
    void SetPhoneSkin(PhoneSkin& skin);
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnCharged();
    void HoldAnimation(float ratio);
    void ColourBody();

    State currentState_ = State::NoBattery;
    float currentBattery_ = 0.0f;
    std::shared_ptr<engine::Material> currentMat_;
    bool connectionSeen_ = false;
};
