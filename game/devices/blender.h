#pragma once
// A blender: the first power runs a 0.75 s blend, after which it is done for good, even if the
// plug is pulled meanwhile.
#include <string_view>

#include "game/devices/one_shot_device.h"
#include "game/feedback/sound_effect.h"

class Blender : public OneShotDevice {
public:
    static constexpr float maxAnimTime = 0.75f;
    static constexpr float kSoundReturnDelay = 0.3f;

    bool IsBlended() const { return Finished(); }
    bool IsBlending() const { return Started(); }
    float CurrentAnimTime() const { return currentAnimTime_; }
    QuillonUtilities::SoundEffect* Sound() const { return sound_.Get(); }
    std::string_view Kind() const override { return "Blender"; }

    void Init() override;

protected:
    // The pooled sound is reserved at creation, so that power arriving before Init finds it.
    void Awake() override;
    void StartRun() override;

private:
    void Blended();
    void ReturnSound();

    engine::Handle<QuillonUtilities::SoundEffect> sound_;
    engine::RoutineHandle tweener_;
    float currentAnimTime_ = kRestPose;
};
