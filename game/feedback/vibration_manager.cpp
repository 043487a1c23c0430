/*
 * Decides whether a vibration request reaches the device and by which call. Vibrate first checks
 * Enable and the kind's own switch, then chooses by the kind's number: a pulse for 0 to 3, a
 * waveform for 4 to 6, the default buzz for 7. UsesEffects picks between the effect calls and the
 * plain timed ones. Init loads Enable from the stored switch, and SetEnable changes the store and
 * the field together.
 */
#include "game/feedback/vibration_manager.h"

#include "engine/platform/settings_reader.h"
#include "engine/platform/vibrator.h"
#include "game/feedback/vibration_switch_store.h"

namespace VedazEvarav::Vibration {

void VibrationManager::Read(engine::SettingsReader& r) {
    r.Field("enableDefault", enableDefault);
    r.Field("selectionChange", selectionChange);
    r.Field("impactLight", impactLight);
    r.Field("impactMedium", impactMedium);
    r.Field("impactHeavy", impactHeavy);
    r.Field("notificationSuccess", notificationSuccess);
    r.Field("notificationWarning", notificationWarning);
    r.Field("notificationFailure", notificationFailure);
    r.Field("isNewAndroidVibrator", isNewAndroidVibrator);
    r.Field("isVibratingOnNonSupportedHapticFeedback", isVibratingOnNonSupportedHapticFeedback);
}

void VibrationManager::Init() {
    // A repeated call leaves Enable as it is now instead of loading it again.
    if (initialized_) return;
    initialized_ = true;
    // enableDefault is used at this moment only, so the settings have to be read before Init; a
    // later Read does not change Enable.
    Enable = LoadVibrationSwitch(enableDefault);
}

void VibrationManager::SetEnable(bool value) {
    SaveVibrationSwitch(value);
    Enable = value;
}

bool VibrationManager::UsesEffects() const {
    const engine::Vibrator& device = engine::Vibrator::Installed();
    // Asked on each call and not remembered, so it follows the vibrator installed at that time.
    return isNewAndroidVibrator && device.SupportsEffects() && device.HasAmplitudeControl();
}

bool VibrationManager::IsKindOn(VibrationType type) const {
    switch (type) {
        case VibrationType::SelectionChange: return selectionChange;
        case VibrationType::ImpactLight: return impactLight;
        case VibrationType::ImpactMedium: return impactMedium;
        case VibrationType::ImpactHeavy: return impactHeavy;
        // Each notification kind answers to its own switch: a kind that is off must not report
        // that it vibrated.
        case VibrationType::NotificationSuccess: return notificationSuccess;
        case VibrationType::NotificationWarning: return notificationWarning;
        case VibrationType::NotificationFailure: return notificationFailure;
        // PlainVibrate has no switch in the settings; only Enable can silence it.
        case VibrationType::PlainVibrate: return true;
    }
    // Reached by a value without an enumerator, such as 8 cast to the type. Vibrate relies on this
    // to turn such values away before it uses them as numbers.
    return false;
}

std::span<const int> VibrationManager::Waveform(VibrationType type) {
    switch (type) {
        // The spans point at static arrays, so they stay valid after the call. The success pattern
        // starts with 0 ms off, then 15 on, 60 off and 15 on: 90 ms in total.
        case VibrationType::NotificationSuccess: return kSuccessWaveform;
        case VibrationType::NotificationWarning: return kWarningWaveform;
        case VibrationType::NotificationFailure: return kFailureWaveform;
        default: return {};
    }
}

bool VibrationManager::Vibrate(VibrationType type) {
    if (!Enable || !IsKindOn(type)) return false;
    engine::Vibrator& device = engine::Vibrator::Installed();
    const int kind = static_cast<int>(type);
    // Depends on the enumerators' numeric order, which must match the pulse table: ImpactMedium is
    // 2 and takes entry 2, 30 ms. IsKindOn has already refused negative values, so the index stays
    // in range.
    if (kind <= 3) {
        const int ms = kPulseMilliseconds[static_cast<std::size_t>(kind)];
        if (UsesEffects()) {
            device.VibrateOneShot(ms, engine::Vibrator::kDefaultAmplitude);
        } else {
            device.Vibrate(ms);
        }
    } else if (kind <= 6) {
        if (UsesEffects()) {
            // The -1 means no repeat, so the waveform plays once.
            device.VibrateWaveform(Waveform(type), -1);
        } else {
            device.Vibrate(Waveform(type), -1);
        }
    } else {
        device.VibrateDefault();
    }
    return true;
}

}  // namespace VedazEvarav::Vibration
