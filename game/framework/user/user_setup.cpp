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

    const RecordStore store = PlainPrefsRecordStoreStandIn();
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
    attribution.SetLogStorage(std::move(log));
    attribution.SetTimeSinceInstall([] { return UserDataManager::Instance().GetTimeSpanFromInstall(); });
    attribution.Init();

    user.Login();
    StageScoreManager::SetDefaultRepository(
        std::make_shared<FileScoreStoreRepository>(dataFolder.empty() ? std::filesystem::path() : dataFolder / "ObjectStorage"));
}

}  // namespace VedazEvarav::User
