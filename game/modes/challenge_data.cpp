/*
 * Joins a shared, read-only challenge definition with two stored values that are created on first
 * use, so their getters and setters work in any order.
 */
#include "game/modes/challenge_data.h"

ChallengeData::ChallengeData(std::shared_ptr<const ChallengeDefinition> definition) : definition_(std::move(definition)) {}

std::shared_ptr<const StageData> ChallengeData::Stage(int index) const {
    if (index < 0 || index >= static_cast<int>(definition_->Stages.size())) return nullptr;
    return definition_->Stages[static_cast<std::size_t>(index)];
}

void ChallengeData::Init() {
    // The key begins with the definition's name: a challenge named "A" uses "AIsCompleted".
    // Renaming a challenge therefore leaves its stored progress behind under the old key.
    if (!isCompleted_) isCompleted_ = std::make_unique<RegisterBoolParameter>(definition_->name + "IsCompleted", false);
    if (!clearTime_) clearTime_ = std::make_unique<RegisterFloatParameter>(definition_->name + "ClearTime", 0.0f);
}

bool ChallengeData::IsCompleted() {
    Init();
    return isCompleted_->GetValue();
}

void ChallengeData::SetIsCompleted(bool completed) {
    Init();
    isCompleted_->SetValue(completed);
}

float ChallengeData::ClearTime() {
    Init();
    return clearTime_->GetValue();
}

void ChallengeData::SetClearTime(float seconds) {
    Init();
    clearTime_->SetValue(seconds);
}
