/*
 * Brings up the player's saved history for one run. The user data, the achievements and the
 * attribution log share one enciphered record store, while the stage scores get a repository of
 * their own. Each singleton is reset, handed its storage and only then initialised, and the launch
 * is recorded once all three are ready.
 */
#include "game/framework/user/user_setup.h"

#include "game/framework/analytics/attribution_event_manager.h"
#include "game/framework/user/achievement_manager.h"
#include "game/framework/user/record_store.h"
#include "game/framework/user/stage_score_manager.h"
#include "game/framework/user/user_data_manager.h"

namespace VedazEvarav::User {

void StartUserData(const std::filesystem::path& dataFolder) {
    // A run reads what the save folder holds, not what an earlier run in this process kept.
    UserDataManager::ResetForTests();
    AchievementManager::ResetForTests();
    Analytics::AttributionEventManager::ResetForTests();

    // The log closures below each keep their own copy of this store, so they stay usable after the
    // function returns.
    const RecordStore store = EncryptedRecordStore();
    UserDataManager& user = UserDataManager::Instance();
    user.SetRecordStore(store);
    user.Init();
    AchievementManager& achievements = AchievementManager::Instance();
    achievements.SetRecordStore(store);
    achievements.Init();

    Analytics::AttributionEventManager& attribution = Analytics::AttributionEventManager::Instance();
    Analytics::AttributionLogStorage log;
    log.load = [store] { return store.load(Analytics::AttributionEventManager::AttributionEventLogDataKey); };
    log.save = [store](const std::string& json) { store.save(Analytics::AttributionEventManager::AttributionEventLogDataKey, json); };
    log.erase = [store] { store.erase(Analytics::AttributionEventManager::AttributionEventLogDataKey); };
    log.moveAside = [store](const std::string& why) { store.moveAside(Analytics::AttributionEventManager::AttributionEventLogDataKey, why); };
    attribution.SetLogStorage(std::move(log));
    // Looks the manager up at each call instead of holding the reference taken above.
    attribution.SetTimeSinceInstall([] { return UserDataManager::Instance().GetTimeSpanFromInstall(); });
    attribution.Init();

    // Login needs the store set and Init done, and belongs here because it must run once per
    // launch.
    user.Login();
    // With no folder to write to, the scores go to the memory repository.
    if (dataFolder.empty()) {
        StageScoreManager::SetDefaultRepository(std::make_shared<MemoryScoreStoreRepository>());
    } else {
        // A repository of the run's own, so every run reads the files afresh.
        StageScoreManager::SetDefaultRepository(std::make_shared<KeyValueScoreStoreRepository>(dataFolder));
    }
}

}  // namespace VedazEvarav::User
