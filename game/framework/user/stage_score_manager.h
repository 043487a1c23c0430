#pragma once
// One score record per stage in key/value stores ("Normal.Normal.Til0" holds stages 0 to 99), the
// last played, last cleared and highest cleared stage ("Normal.MetaData"), every finished attempt
// counted in the user data, and the stage events sent to analytics. The game calls StartStage,
// Fail and Success on Default() with its level number. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/services/stage_score_manager.h"
#include "game/framework/user/score_store.h"

namespace VedazEvarav::User {

struct ScoreSet {
    std::int32_t playCount = 0;
    std::int32_t clearCount = 0;
    std::int64_t lastScore = 0;
    std::int32_t lastContinueCount = 0;
    std::int64_t totalScore = 0;
    std::int32_t totalContinueCount = 0;
    std::int64_t bestScore = 0;
    bool isStartStageCalled = false;

    // 0 for a stage never cleared.
    double AverageScore() const { return clearCount == 0 ? 0.0 : static_cast<double>(totalScore) / clearCount; }
    std::string ToJson() const;
    static std::optional<ScoreSet> FromJson(const std::string& text);
};

class StageScoreManager final : public flow::IStageScoreManager {
public:
    static constexpr const char* DefaultKey = "Normal";
    static constexpr const char* LastPlayStageIDKey = "LastPlayStageID";
    static constexpr const char* LastClearStageIDKey = "LastClearStageID";
    static constexpr const char* MaxClearStageIDKey = "MaxClearStageID";

    // The "Normal" manager over the run's repository (set with SetDefaultRepository before first
    // use; in memory otherwise), counting in the user data and sending stage events.
    static StageScoreManager& Default();
    static void SetDefaultRepository(std::shared_ptr<ScoreStoreRepository> repository);
    // For tests only.
    static void ResetDefaultForTests();

    StageScoreManager(std::string name, std::shared_ptr<ScoreStoreRepository> repository,
                      std::function<bool(std::int64_t best, std::int64_t score)> isBetterScore);

    void StartStage(int stageId) override;
    void Fail(int stageId) override;
    // True when the score beat the stored best.
    bool Success(int stageId, std::int64_t score, std::int32_t continueCount);
    void Success(int stageId, int score, int continueCount) override { Success(stageId, static_cast<std::int64_t>(score), continueCount); }

    std::optional<ScoreSet> GetScoreSet(int stageId);
    int LastPlayStageID();
    int LastClearStageID();
    int MaxClearStageID();
    // "Normal.Til0" for stages 0 to 99, "Normal.Til100" for 100 to 199.
    std::string ToKVSKey(int stageId) const;
    // "Normal:000012".
    std::string GetStageName(int stageId) const;

    bool CoorperateWithUserDataManager = true;
    bool CoorperateWithAnalyticsManager = true;

private:
    ScoreStore& StoreOf(int stageId);
    ScoreStore& MetaStore();
    void Put(int stageId, const ScoreSet& set);
    int MetaInt(const char* key);

    std::string name_;
    std::shared_ptr<ScoreStoreRepository> kvsRepository_;
    std::function<bool(std::int64_t, std::int64_t)> isBetterScore_;
    std::map<std::string, ScoreStore*, std::less<>> scoreStores_;
};

}  // namespace VedazEvarav::User
