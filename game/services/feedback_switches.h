#pragma once
// The sound and vibration switches the game configuration reads and sets.
namespace flow {

class IAudioSwitch {
public:
    virtual ~IAudioSwitch() = default;
    virtual bool IsAvailable() const = 0;
    virtual void SetEnable(bool enable) = 0;
};

class IVibrationSwitch {
public:
    virtual ~IVibrationSwitch() = default;
    virtual bool Enable() const = 0;
    virtual void SetEnable(bool enable) = 0;
    // One medium impact; does nothing while vibration is off.
    virtual void ImpactMedium() = 0;
};

// Until the audio manager exists: the switch is only remembered.
class NoAudioManagerYet final : public IAudioSwitch {
public:
    bool IsAvailable() const override { return available; }
    void SetEnable(bool enable) override { available = enable; }
    bool available = true;
};

// Until the vibration manager exists: the switch is remembered and pulses are counted, the way the
// real one would vibrate: only while switched on.
class NoVibrationManagerYet final : public IVibrationSwitch {
public:
    bool Enable() const override { return enabled; }
    void SetEnable(bool enable) override { enabled = enable; }
    void ImpactMedium() override {
        if (enabled) ++pulses;
    }
    bool enabled = true;
    int pulses = 0;
};

}  // namespace flow
