/*
 * Keeps a JSON score record per stage and turns the start, failure and clear of a stage into
 * stored counts, user data totals and analytics events. StartStage, Fail and Success read the
 * stage's record, change a copy and write it back with Put, then update the metadata store. User
 * data is counted before the events that depend on its totals are sent. The flag
 * isStartStageCalled, saved in the record, links a start to its finish so that one attempt is
 * counted as one play.
 */
#include "game/framework/user/stage_score_manager.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/attribution_event_manager.h"
#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/user/user_data_manager.h"

namespace VedazEvarav::User {
namespace {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

std::shared_ptr<ScoreStoreRepository>& DefaultRepository() {
    static std::shared_ptr<ScoreStoreRepository> repository;
    return repository;
}

std::unique_ptr<StageScoreManager>& DefaultSlot() {
    static std::unique_ptr<StageScoreManager> manager;
    return manager;
}

// Gives nullopt for a missing, empty, malformed or out-of-range text, so callers can fall back
// with value_or.
std::optional<int> ReadInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long v = std::stoll(*text, &used);
        // stoll stops at the first character that is not a digit: "12x" gives 12 with used = 2
        // against a size of 3, and is refused.
        if (used != text->size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string ScoreSet::ToJson() const {
    nlohmann::ordered_json j;
    j["playCount"] = playCount;
    j["clearCount"] = clearCount;
    j["lastScore"] = lastScore;
    j["lastContinueCount"] = lastContinueCount;
    j["totalScore"] = totalScore;
    j["totalContinueCount"] = totalContinueCount;
    j["bestScore"] = bestScore;
    j["isStartStageCalled"] = isStartStageCalled;
    return j.dump();
}

std::optional<ScoreSet> ScoreSet::FromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a text that is not JSON parses to a discarded value, which is
    // not an object either.
    if (!j.is_object()) return std::nullopt;
    try {
        ScoreSet s;
        // A missing member takes the default given here, while one of an incompatible type throws
        // and rejects the whole record.
        s.playCount = j.value("playCount", 0);
        s.clearCount = j.value("clearCount", 0);
        s.lastScore = j.value("lastScore", std::int64_t{0});
        s.lastContinueCount = j.value("lastContinueCount", 0);
        s.totalScore = j.value("totalScore", std::int64_t{0});
        s.totalContinueCount = j.value("totalContinueCount", 0);
        s.bestScore = j.value("bestScore", std::int64_t{0});
        s.isStartStageCalled = j.value("isStartStageCalled", false);
        return s;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

StageScoreManager& StageScoreManager::Default() {
    std::unique_ptr<StageScoreManager>& slot = DefaultSlot();
    if (!slot) {
        if (!DefaultRepository()) DefaultRepository() = std::make_shared<MemoryScoreStoreRepository>();
        // Higher is better for the default manager, and an equal score does not count as a new
        // best.
        slot = std::make_unique<StageScoreManager>(DefaultKey, DefaultRepository(), [](std::int64_t best, std::int64_t score) { return best < score; });
    }
    return *slot;
}

void StageScoreManager::SetDefaultRepository(std::shared_ptr<ScoreStoreRepository> repository) {
    DefaultRepository() = std::move(repository);
    // Dropping the manager makes the next Default() build one over the new repository. References
    // from earlier Default() calls dangle after this.
    DefaultSlot().reset();
}

void StageScoreManager::ResetDefaultForTests() {
    DefaultRepository().reset();
    DefaultSlot().reset();
}

StageScoreManager::StageScoreManager(std::string name, std::shared_ptr<ScoreStoreRepository> repository,
                                     std::function<bool(std::int64_t, std::int64_t)> isBetterScore)
    : name_(std::move(name)), kvsRepository_(std::move(repository)), isBetterScore_(std::move(isBetterScore)) {}

// Integer division drops the last two digits: stage 250 gives 250 / 100 * 100 = 200, hence
// "Normal.Til200".
std::string StageScoreManager::ToKVSKey(int stageId) const { return name_ + ".Til" + std::to_string(stageId / 100 * 100); }

std::string StageScoreManager::GetStageName(int stageId) const {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%06d", stageId);
    return name_ + ":" + digits;
}

// Caches a plain pointer per group of stages. The repository owns the stores, and kvsRepository_
// keeps it alive as long as this manager.
ScoreStore& StageScoreManager::StoreOf(int stageId) {
    const std::string key = ToKVSKey(stageId);
    auto it = scoreStores_.find(key);
    if (it != scoreStores_.end()) return *it->second;
    // The name is put in front a second time, which gives "Normal.Normal.Til200". Existing scores
    // are found under this name, so it must not be tidied.
    ScoreStore& store = kvsRepository_->Get(name_ + "." + key);
    scoreStores_.emplace(key, &store);
    return store;
}

ScoreStore& StageScoreManager::MetaStore() { return kvsRepository_->Get(name_ + ".MetaData"); }

std::optional<ScoreSet> StageScoreManager::GetScoreSet(int stageId) {
    std::optional<std::string> text = StoreOf(stageId).Get(std::to_string(stageId));
    if (!text) return std::nullopt;
    std::optional<ScoreSet> set = ScoreSet::FromJson(*text);
    // An unreadable record is reported to the caller like a missing one, so the next Put for the
    // stage replaces it.
    if (!set) engine::Log::Error("stage scores: the record of stage " + std::to_string(stageId) + " is not a score set; it starts afresh");
    return set;
}

void StageScoreManager::Put(int stageId, const ScoreSet& set) { StoreOf(stageId).Set(std::to_string(stageId), set.ToJson()); }

int StageScoreManager::MetaInt(const char* key) { return ReadInt(MetaStore().Get(key)).value_or(0); }
int StageScoreManager::LastPlayStageID() { return MetaInt(LastPlayStageIDKey); }
int StageScoreManager::LastClearStageID() { return MetaInt(LastClearStageIDKey); }
int StageScoreManager::MaxClearStageID() { return MetaInt(MaxClearStageIDKey); }

void StageScoreManager::StartStage(int stageId) {
    ScoreSet set = GetScoreSet(stageId).value_or(ScoreSet{});
    ++set.playCount;
    // Tells the coming Fail or Success that this play is already counted. On a new stage,
    // StartStage makes playCount 1 and Fail leaves it at 1; a second Fail with no start between
    // makes it 2.
    set.isStartStageCalled = true;
    Put(stageId, set);
    MetaStore().Set(LastPlayStageIDKey, std::to_string(stageId));
    if (!CoorperateWithAnalyticsManager) return;
    AnalyticsManager& hub = AnalyticsManager::Instance();
    if (stageId == 0) hub.SendEvent(DefaultEventKeys::StartPlaythroughKey());
    // playCount was raised above, so 1 means the stage had no earlier play on record.
    if (set.playCount == 1) hub.SendEvent(DefaultEventKeys::FirstStartStageKey(), GetStageName(stageId));
    hub.SendEvent(DefaultEventKeys::StartStageKey(), GetStageName(stageId));
}

void StageScoreManager::Fail(int stageId) {
    ScoreSet set;
    if (std::optional<ScoreSet> stored = GetScoreSet(stageId)) {
        set = *stored;
        // An attempt that was never started still counts as a play.
        if (!set.isStartStageCalled) ++set.playCount;
    } else {
        set.playCount = 1;
    }
    // Cleared so that a further finish without a new start counts as its own play.
    set.isStartStageCalled = false;
    Put(stageId, set);
    MetaStore().Set(LastPlayStageIDKey, std::to_string(stageId));
    const std::int32_t total = CoorperateWithUserDataManager ? UserDataManager::Instance().IncrementGamePlayCount(false, 1) : 0;
    if (!CoorperateWithAnalyticsManager) return;
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::EndStageKey(), GetStageName(stageId), false);
    // The total grows by one per finished attempt, so the equality holds on the step from 9 to 10
    // and not on later ones.
    if (CoorperateWithUserDataManager && total == 10) AnalyticsManager::Instance().SendEvent(DefaultEventKeys::Play10TimesKey());
}

bool StageScoreManager::Success(int stageId, std::int64_t score, std::int32_t continueCount) {
    ScoreSet set;
    bool better = false;
    if (std::optional<ScoreSet> stored = GetScoreSet(stageId)) {
        set = *stored;
        ++set.clearCount;
        set.lastScore = score;
        set.totalScore += score;
        set.totalContinueCount += continueCount;
        set.lastContinueCount = continueCount;
        // As in Fail, a clear without a recorded start still adds its play.
        if (!set.isStartStageCalled) ++set.playCount;
        set.isStartStageCalled = false;
        // A stage that was started but not yet cleared has a stored best of 0, so under the
        // default comparison a first clear must score above 0 to return true.
        if (isBetterScore_(set.bestScore, score)) {
            set.bestScore = score;
            better = true;
        }
    } else {
        // With no record there is no stored best to beat: the score becomes the best, but the
        // result stays false.
        set.clearCount = 1;
        set.playCount = 1;
        set.lastScore = set.totalScore = set.bestScore = score;
        set.lastContinueCount = set.totalContinueCount = continueCount;
    }
    Put(stageId, set);
    ScoreStore& meta = MetaStore();
    // Groups the metadata changes so that the file store writes them once.
    meta.SetMultiKeysScope([&] {
        meta.Set(LastPlayStageIDKey, std::to_string(stageId));
        meta.Set(LastClearStageIDKey, std::to_string(stageId));
        // Replaying stage 5 after clearing 12 leaves 12 in place. Clearing stage 0 does not write
        // the key, and MaxClearStageID still reads 0.
        if (ReadInt(meta.Get(MaxClearStageIDKey)).value_or(0) < stageId) meta.Set(MaxClearStageIDKey, std::to_string(stageId));
    });
    std::int32_t total = 0;
    if (CoorperateWithUserDataManager) {
        UserDataManager& user = UserDataManager::Instance();
        total = user.IncrementGamePlayCount(true, 1);
        user.IncrementContinueCount(continueCount);
    }
    if (CoorperateWithAnalyticsManager) {
        AnalyticsManager& hub = AnalyticsManager::Instance();
        // The last argument is the number of plays before the first clear that did not end in one:
        // start, fail, start, clear gives playCount 2 and clearCount 1, so 1 is sent.
        if (set.clearCount == 1) hub.SendEvent(DefaultEventKeys::FirstClearStageKey(), GetStageName(stageId), set.playCount - set.clearCount);
        hub.SendEvent(DefaultEventKeys::EndStageKey(), GetStageName(stageId), true);
        hub.SendEvent(DefaultEventKeys::PostStageScoreKey(), GetStageName(stageId), score, continueCount);
    }
    if (CoorperateWithUserDataManager && CoorperateWithAnalyticsManager) {
        if (total == 10) AnalyticsManager::Instance().SendEvent(DefaultEventKeys::Play10TimesKey());
        // Must follow IncrementGamePlayCount above, so that the cleared total includes this clear.
        Analytics::AttributionEventManager::Instance().CheckStageClearEvent(UserDataManager::Instance().GetTotalClearedGames());
    }
    return better;
}

}  // namespace VedazEvarav::User
