#pragma once
// The settings menu's switches for sound and vibration, by name, over the game's audio and
// vibration managers (a test installs its own).
#include <cstdint>
#include <memory>

#include "game/services/feedback_switches.h"
#include "game/kit/singleton.h"

enum class ConfigValueName : std::int32_t { UseVibration = 0, AudioEnable = 1 };

class GameConfig : public QuillonUtilities::Singleton<GameConfig> {
public:
    bool GetValue(ConfigValueName name) const;
    // Switching vibration on gives one medium pulse to confirm it, after the switch is on (a
    // pulse while it is still off would never be felt).
    void OnChangeValue(ConfigValueName name, bool value);

    void Install(std::shared_ptr<flow::IAudioSwitch> audio, std::shared_ptr<flow::IVibrationSwitch> vibration);
    flow::IAudioSwitch& Audio() const { return *audio_; }
    flow::IVibrationSwitch& Vibration() const { return *vibration_; }

private:
    friend class QuillonUtilities::Singleton<GameConfig>;
    GameConfig();

    std::shared_ptr<flow::IAudioSwitch> audio_;
    std::shared_ptr<flow::IVibrationSwitch> vibration_;
};
