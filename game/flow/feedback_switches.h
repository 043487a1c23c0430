#pragma once
// The game configuration's switches over the game's audio manager (a scene singleton) and
// vibration manager (a plain singleton).
#include "game/services/feedback_switches.h"

class AudioManagerSwitch final : public flow::IAudioSwitch {
public:
    // False while the scene has no audio manager.
    bool IsAvailable() const override;
    void SetEnable(bool enable) override;
};

class VibrationManagerSwitch final : public flow::IVibrationSwitch {
public:
    bool Enable() const override;
    void SetEnable(bool enable) override;
    void ImpactMedium() override;
};
