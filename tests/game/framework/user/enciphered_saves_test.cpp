// Start-up over a save folder: the user data, achievements and attribution log are kept
// enciphered; records an earlier build kept in the clear are taken over once, and a record that
// cannot be used is moved aside while the game starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"
#include "game/framework/user/achievement_manager.h"
#include "game/framework/user/stage_score_manager.h"
#include "game/framework/user/user_data_manager.h"
#include "game/framework/user/user_setup.h"
#include "game/persistence/encrypted_records.h"
#include "tests/game/framework/analytics/analytics_run.h"

namespace wattway_test {
namespace enciphered_saves {

namespace user = VedazEvarav::User;
namespace fs = std::filesystem;

// These names must match the keys the managers save under. The first also shows up in the name of
// the file a damaged record is moved to.
constexpr const char* kUserData = "UserData";
constexpr const char* kAchievements = "AchievementDataKey";
constexpr const char* kSentLog = "AdjustEventLog";

// Each Launch rebuilds the process-wide pieces over the same folder, so one test can play several
// launches and look at the files in between.
class EncipheredSaves : public ::testing::Test {
protected:
    void SetUp() override { folder = *engine::MakeTemporaryFolder("wattway-usersaves-"); }
    // Whatever was opened over the folder is closed and the shared managers are reset before the
    // folder is deleted.
    void TearDown() override {
        Close();
        user::StageScoreManager::ResetDefaultForTests();
        user::UserDataManager::ResetForTests();
        user::AchievementManager::ResetForTests();
        fs::remove_all(folder);
    }
    // One launch: the run's preference store over the folder, the analytics, then start-up.
    void Launch(double unixSeconds) {
        // Ends the launch before, so that two preference stores are never held open by the fixture
        // over one folder.
        Close();
        prefs = std::make_unique<engine::PreferenceStore>(folder);
        installed = std::make_unique<engine::PreferenceStore::Installation>(*prefs);
        run = std::make_unique<AnalyticsRun>();
        // Advance takes a difference, so the run's own starting time is subtracted to land on the
        // wanted moment.
        run->clock.Advance(unixSeconds - run->clock.NowUnixSeconds());
        clockInstalled = std::make_unique<engine::WallClock::Installation>(run->clock);
        an::AnalyticsManager::Instance().Activate(true);
        run->Step(2);
        user::StartUserData(folder);
        run->Step(2);
    }
    // Takes things down in the reverse order of Launch, so each installation goes before the clock
    // or store it was given. Resetting an empty pointer does nothing, which makes this fine before
    // the first launch and when called twice.
    void Close() {
        clockInstalled.reset();
        run.reset();
        installed.reset();
        prefs.reset();
    }
    std::string PrefsFile() const {
        std::ifstream in(folder / engine::PreferenceStore::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<engine::PreferenceStore::Installation> installed;
    std::unique_ptr<AnalyticsRun> run;
    std::unique_ptr<engine::WallClock::Installation> clockInstalled;
};

constexpr double kInstall = 1767261600.0;  // 2026-01-01T10:00:00Z

TEST_F(EncipheredSaves, RecordsOfAnEarlierBuildInTheClearAreTakenOverOnce) {
    // What an earlier build left: a player with 12 failed attempts, an achievement and sc001 already sent.
    Launch(kInstall);
    for (int i = 0; i < 12; ++i) user::UserDataManager::Instance().IncrementGamePlayCount(false, 1);
    // Taken from a real launch, so the plain record has the login and install fields as well as
    // the 12 games.
    const std::string userData = user::UserDataManager::Instance().Data().ToJson();
    Close();
    {
        // Drops the enciphered records of the launch above, leaving the plain ones as the sole
        // source. The block ends the old store's life before the next launch opens the folder.
        fs::remove(folder / engine::PreferenceStore::kFileName);
        engine::PreferenceStore old(folder);
        old.SetString(kUserData, userData);
        old.SetString(kAchievements, R"({"UnlockedAchievementKeys":["play_10_stages"]})");
        old.SetString(kSentLog, R"({"SentEventIds":["stage_clear_001"]})");
    }

    Launch(kInstall + 3600);
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalGames(), 12);
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalLoginDays(), 1) << "the same day as the plain record's launch";
    // Counts one more game, 12 + 1 = 13, which the third launch looks for. It would also send
    // sc001 if the plain log of sent events had not been taken over.
    user::StageScoreManager::Default().Success(1, 10, 0);
    run->Step(3);
    EXPECT_TRUE(run->Names("attribution").empty()) << "stage_clear_001 was sent by the earlier build";
    Close();
    const std::string file = PrefsFile();
    // Looks for the record names as well as words from their contents, since neither may be
    // readable in the file.
    for (const char* plain : {kUserData, kAchievements, kSentLog, "TotalGames", "play_10_stages", "stage_clear"}) {
        EXPECT_EQ(file.find(plain), std::string::npos) << plain << " in the clear";
    }

    Launch(kInstall + 7200);
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalGames(), 13);
    EXPECT_FALSE(engine::Log::Contains("moved into the enciphered store")) << "taken over once, in the launch before";
}

TEST_F(EncipheredSaves, ADamagedUserRecordIsMovedAsideAndANewOneStarted) {
    engine::Log::SetEchoToStderr(false);
    {
        engine::PreferenceStore damaged(folder);
        engine::PreferenceStore::Installation installed(damaged);
        // The text is enciphered properly but is not valid JSON, as its closing brace is missing.
        // Deciphering therefore works and it is the reading of the record that fails.
        VedazEvarav::IOUtility::EncryptedRecords::Save(kUserData, R"({"TotalGames": "many")");
    }
    Launch(kInstall);
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalGames(), 0);
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalLoginDays(), 1);
    EXPECT_TRUE(engine::Log::Contains("moved aside to " + (folder / "UserData.broken-1").string()));
    EXPECT_TRUE(fs::exists(folder / "UserData.broken-1"));
    user::UserDataManager::Instance().IncrementGamePlayCount(true, 1);
    // A second launch shows that the new record can be read back: the one game is still there and
    // nothing more is moved aside.
    Launch(kInstall + 60);
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalGames(), 1) << "the new record is kept";
    EXPECT_FALSE(fs::exists(folder / "UserData.broken-2"));
}

}  // namespace enciphered_saves
}  // namespace wattway_test
