#pragma once
// What the game flow hands the bonus time: its remote lengths and the start-up call.
namespace flow {

class IBonusTime {
public:
    virtual ~IBonusTime() = default;
    virtual void Init() = 0;
    virtual void SetBonusTime(float seconds) = 0;
    virtual void SetIntervalTime(float seconds) = 0;
    // Read by the stage-clear screen; until bonus time exists it is never in force nor offered.
    virtual bool IsBonusTime() const { return false; }
    virtual bool CanStart() const { return false; }
    virtual void StartBonusTime() {}
};

// Until bonus time exists: it keeps what it is given and never runs.
class NoBonusTimeYet final : public IBonusTime {
public:
    void Init() override { ++inits; }
    void SetBonusTime(float seconds) override { bonusTime = seconds; }
    void SetIntervalTime(float seconds) override { intervalTime = seconds; }

    int inits = 0;
    float bonusTime = 180.0f;
    float intervalTime = 420.0f;
};

}  // namespace flow
