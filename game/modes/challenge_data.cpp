#include "game/modes/challenge_data.h"

ChallengeData::ChallengeData(std::shared_ptr<const ChallengeSpec> spec) : spec_(std::move(spec)) {}

std::shared_ptr<const StageData> ChallengeData::Stage(int index) const {
    if (index < 0 || index >= static_cast<int>(spec_->Stages.size())) return nullptr;
    return spec_->Stages[static_cast<std::size_t>(index)];
}

void ChallengeData::Init() {
    if (!isCompleted_) isCompleted_ = std::make_unique<RegisterBoolParameter>(spec_->name + "IsCompleted", false);
    if (!clearTime_) clearTime_ = std::make_unique<RegisterFloatParameter>(spec_->name + "ClearTime", 0.0f);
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
