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
    explicit ChallengeData(std::shared_ptr<const ChallengeDefinition> definition);

    const ChallengeDefinition& Definition() const { return *definition_; }
    const std::string& Name() const { return definition_->name; }
    int ID() const { return definition_->ID; }
    int RewardCoinNum() const { return definition_->RewardCoinNum; }
    int UnlockLevel() const { return definition_->UnlockLevel; }
    float TargetClearTime() const { return definition_->TargetClearTime; }
    float ExtraTime() const { return definition_->ExtraTime; }
    ::FloorColor FloorColor() const { return definition_->FloorColor; }
    // The stage at `index`, or none past the list.
    std::shared_ptr<const StageData> Stage(int index) const;

    // Open once `level` - 1 stages are cleared, that is `level` - 1 >= UnlockLevel.
    bool IsUnlocked(int level) const { return level - 1 >= definition_->UnlockLevel; }

    // Reads the stored values; again does nothing. The values below read them first if needed.
    void Init();
    bool IsCompleted();
    void SetIsCompleted(bool completed);
    float ClearTime();
    void SetClearTime(float seconds);

private:
    std::shared_ptr<const ChallengeDefinition> definition_;
    std::unique_ptr<RegisterBoolParameter> isCompleted_;
    std::unique_ptr<RegisterFloatParameter> clearTime_;
};
