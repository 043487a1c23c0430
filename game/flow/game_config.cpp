/*
 * Translates a setting's name into a call on the audio or vibration switch. The constructor fills
 * both switches and Install ignores null, so neither pointer is ever empty and the other methods
 * use them unchecked.
 */
#include "game/flow/game_config.h"

#include "game/flow/feedback_switches.h"

GameConfig::GameConfig() : audio_(std::make_shared<AudioManagerSwitch>()), vibration_(std::make_shared<VibrationManagerSwitch>()) {}

void GameConfig::Install(std::shared_ptr<flow::IAudioSwitch> audio, std::shared_ptr<flow::IVibrationSwitch> vibration) {
    // A null argument keeps the present switch, so a test can replace just one of the two.
    if (audio) audio_ = std::move(audio);
    if (vibration) vibration_ = std::move(vibration);
}

bool GameConfig::GetValue(ConfigValueName name) const {
    switch (name) {
        case ConfigValueName::AudioEnable: return audio_->IsAvailable();
        case ConfigValueName::UseVibration: return vibration_->Enable();
    }
    // Reached only by a number outside the enum, such as one cast from an integer.
    return false;
}

void GameConfig::OnChangeValue(ConfigValueName name, bool value) {
    switch (name) {
        case ConfigValueName::AudioEnable:
            audio_->SetEnable(value);
            break;
        case ConfigValueName::UseVibration:
            vibration_->SetEnable(value);
            if (value) vibration_->ImpactMedium();
            break;
    }
}
