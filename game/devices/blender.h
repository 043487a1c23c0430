#pragma once
// A blender: the first power runs a 0.75 s blend, after which it is done for good, even if the
// plug is pulled meanwhile.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "game/devices/no_battery_object.h"
#include "game/feedback/sound_effect.h"

class Blender : public NoBatteryObject {
public:
    static constexpr float maxAnimTime = 0.75f;
    static constexpr float kRestPose = 0.1f;
    static constexpr float kSoundReturnDelay = 0.3f;

    // Scene data (the animator is found among the children at creation when not set).
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> weight;
    engine::Handle<engine::ParticleSystem> particle;

    bool IsBlended() const { return isBlended_; }
    bool IsBlending() const { return blending_; }
    float CurrentAnimTime() const { return currentAnimTime_; }
    QuillonUtilities::SoundEffect* Sound() const { return sound_.Get(); }
    std::string_view Kind() const override { return "Blender"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override {}

protected:
    // The pooled sound is reserved at creation, so that power arriving before Init finds it.
    void Awake() override;
    void OnEnable() override;

private:
    void Blended();
    void ReturnSound();

    engine::Handle<QuillonUtilities::SoundEffect> sound_;
    engine::RoutineHandle tweener_;
    float currentAnimTime_ = kRestPose;
    bool isBlended_ = false;
    bool blending_ = false;
};
