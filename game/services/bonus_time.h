#pragma once
// What the game flow hands the bonus time: its remote lengths and the start-up call.
namespace flow {

class IBonusTime {
public:
    virtual ~IBonusTime() = default;
    virtual void Init() = 0;
    virtual void SetBonusTime(float seconds) = 0;
    virtual void SetIntervalTime(float seconds) = 0;
    // Read by the stage-clear screen; by default never in force nor offered.
    virtual bool IsBonusTime() const { return false; }
    virtual bool CanStart() const { return false; }
    virtual void StartBonusTime() {}
};

}  // namespace flow
