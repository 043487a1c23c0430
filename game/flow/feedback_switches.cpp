/*
 * Forwards the configuration's switches to the managers, looking the singleton up on every call
 * instead of keeping a pointer, so the switches hold no state and can outlive a scene. Without an
 * audio manager SetEnable does nothing, and the setting is not remembered for a later one.
 */
#include "game/flow/feedback_switches.h"

#include "game/feedback/audio_manager.h"
#include "game/feedback/my_vibration_manager.h"

bool AudioManagerSwitch::IsAvailable() const {
    QuillonUtilities::AudioManager* audio = QuillonUtilities::AudioManager::Instance();
    return audio && audio->IsAvailable();
}

void AudioManagerSwitch::SetEnable(bool enable) {
    if (QuillonUtilities::AudioManager* audio = QuillonUtilities::AudioManager::Instance()) audio->SetEnable(enable);
}

bool VibrationManagerSwitch::Enable() const { return QuillonUtilities::MyVibrationManager::Instance().Enable(); }

void VibrationManagerSwitch::SetEnable(bool enable) { QuillonUtilities::MyVibrationManager::Instance().SetEnable(enable); }

void VibrationManagerSwitch::ImpactMedium() {
    QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::ImpactMedium);
}
