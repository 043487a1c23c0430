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

// Until stage scores exist: the reports are only counted.
class NoStageScoresYet final : public IStageScoreManager {
public:
    void StartStage(int stageId) override {
        ++starts;
        lastStageId = stageId;
    }
    void Fail(int stageId) override {
        ++fails;
        lastStageId = stageId;
    }
    void Success(int stageId, int, int) override {
        ++successes;
        lastStageId = stageId;
    }

    int starts = 0;
    int fails = 0;
    int successes = 0;
    int lastStageId = 0;
};

}  // namespace flow
