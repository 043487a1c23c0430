#pragma once
// The framework's vibration: each kind mapped to what the device does.
//   SelectionChange, ImpactLight, ImpactMedium, ImpactHeavy: a pulse of 15, 20, 30 or 40 ms;
//   NotificationSuccess, NotificationWarning, NotificationFailure: a short waveform, once;
//   PlainVibrate: the device's own buzz.
// Pulses and waveforms use the device's effect calls when `isNewAndroidVibrator` is set and the
// device has them (effects and amplitude control), otherwise its plain timed calls.
//
// A settings asset (content/settings/VibrationManager.json): the per-kind switches, the switch's
// value before the player ever set it, and the effect preference. The player's switch is stored
// under "Vibration" (vibration_switch_store.h).
#include <array>
#include <span>
#include <string_view>

#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/feedback/vibration_type.h"

namespace VedazEvarav::Vibration {

using ::VibrationType;

class VibrationManager : public engine::SettingsObject<VibrationManager>, public engine::IInitializable {
public:
    static constexpr const char* kAssetName = "VibrationManager";

    // Pulse lengths in milliseconds of the kinds 0 to 3.
    static constexpr std::array<int, 4> kPulseMilliseconds{15, 20, 30, 40};
    // Off and on times in milliseconds, starting with off, of the kinds 4 to 6.
    static constexpr std::array<int, 4> kSuccessWaveform{0, 15, 60, 15};
    static constexpr std::array<int, 4> kWarningWaveform{0, 15, 120, 15};
    static constexpr std::array<int, 6> kFailureWaveform{0, 15, 50, 15, 50, 20};

    // Settings.
    bool enableDefault = true;
    bool selectionChange = true;
    bool impactLight = true;
    bool impactMedium = true;
    bool impactHeavy = true;
    bool notificationSuccess = true;
    bool notificationWarning = true;
    bool notificationFailure = true;
    bool isNewAndroidVibrator = true;
    bool isVibratingOnNonSupportedHapticFeedback = false;  // kept for the settings file; not read

    // The player's switch.
    bool Enable = true;

    void Read(engine::SettingsReader& r);

    // Reads the stored switch (enableDefault when never stored) and looks at the device. Once.
    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    void SetEnable(bool value);
    // True when the device was asked to vibrate. False, and nothing vibrates, when vibration is
    // off, when the kind is switched off in the settings, or for a value that is no kind.
    bool Vibrate(VibrationType type);
    bool IsSupported() const { return true; }

    // Whether the effect calls are used: asked for, and the device has them.
    bool UsesEffects() const;
    // Whether the settings let this kind vibrate.
    bool IsKindOn(VibrationType type) const;
    static std::span<const int> Waveform(VibrationType type);

private:
    bool initialized_ = false;
};

}  // namespace VedazEvarav::Vibration
