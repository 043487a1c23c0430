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

}  // namespace flow
