#pragma once
// The desktop's vibrator: the rumble of the first haptic device SDL finds (a gamepad), or nothing
// when there is none. Rumble has no patterns, so a pattern or waveform becomes one pulse as long
// as its on-times together: a double tick on a phone is one slightly longer tick on a gamepad.
#include <span>

#include "engine/platform/vibrator.h"

struct _SDL_Haptic;

namespace engine {

class SdlHapticVibrator final : public Vibrator {
public:
    // Looks for a rumble device once; without one every call does nothing.
    SdlHapticVibrator();
    ~SdlHapticVibrator() override;
    SdlHapticVibrator(const SdlHapticVibrator&) = delete;
    SdlHapticVibrator& operator=(const SdlHapticVibrator&) = delete;

    bool HasVibrator() const override { return haptic_ != nullptr; }
    bool SupportsEffects() const override { return haptic_ != nullptr; }
    bool HasAmplitudeControl() const override { return haptic_ != nullptr; }
    void Vibrate(int milliseconds) override;
    void Vibrate(std::span<const int> pattern, int repeat) override;
    void VibrateOneShot(int milliseconds, int amplitude = kDefaultAmplitude) override;
    void VibrateWaveform(std::span<const int> pattern, int repeat) override;
    void VibrateDefault() override;
    void Cancel() override;

    // The on-times of an off/on pattern added up.
    static int OnTime(std::span<const int> pattern);

private:
    void Pulse(int milliseconds, float strength);

    _SDL_Haptic* haptic_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace engine
