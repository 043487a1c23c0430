#pragma once
// One challenge of the challenge mode: its content (stages, countdown, reward, unlock level, floor
// colour, thumbnail) and what it remembers, under keys named after it: whether it was completed
// ("<name>IsCompleted") and its best clear time in seconds ("<name>ClearTime", 0 before any).
#include <memory>
#include <string>

#include "game/persistence/registered_parameters.h"
#include "game/stage/stage_data.h"

class ChallengeData {
public:
    explicit ChallengeData(std::shared_ptr<const ChallengeSpec> spec);

    const ChallengeSpec& Spec() const { return *spec_; }
    const std::string& Name() const { return spec_->name; }
    int ID() const { return spec_->ID; }
    int RewardCoinNum() const { return spec_->RewardCoinNum; }
    int UnlockLevel() const { return spec_->UnlockLevel; }
    float TargetClearTime() const { return spec_->TargetClearTime; }
    float ExtraTime() const { return spec_->ExtraTime; }
    ::FloorColor FloorColor() const { return spec_->FloorColor; }
    // The stage at `index`, or none past the list.
    std::shared_ptr<const StageData> Stage(int index) const;

    // Open once `level` - 1 stages are cleared, that is `level` - 1 >= UnlockLevel.
    bool IsUnlocked(int level) const { return level - 1 >= spec_->UnlockLevel; }

    // Reads the stored values; again does nothing. The values below read them first if needed.
    void Init();
    bool IsCompleted();
    void SetIsCompleted(bool completed);
    float ClearTime();
    void SetClearTime(float seconds);

private:
    std::shared_ptr<const ChallengeSpec> spec_;
    std::unique_ptr<RegisterBoolParameter> isCompleted_;
    std::unique_ptr<RegisterFloatParameter> clearTime_;
};
