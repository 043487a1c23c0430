#pragma once
// What the game flow reports to the stage score manager: each stage attempt, by level number.
namespace flow {

class IStageScoreManager {
public:
    virtual ~IStageScoreManager() = default;
    virtual void StartStage(int stageId) = 0;
    virtual void Fail(int stageId) = 0;
    virtual void Success(int stageId, int score, int continueCount) = 0;
};

}  // namespace flow
