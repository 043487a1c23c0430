// The player's history: launches by calendar day, the counters, the first launch and version, and
// the attribution milestones that read them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/app_info.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/analytics/attribution_event_manager.h"
#include "game/framework/user/achievement_manager.h"
#include "game/kit/application_status_detector.h"
#include "game/framework/user/user_data_manager.h"
#include "tests/game/framework/analytics/analytics_run.h"

namespace wattway_test {
namespace {

namespace user = VedazEvarav::User;

// A save that survives "restarts": the records by key, kept by the test.
struct Save {
    // The transparent comparison lets records be looked up by string_view without building a
    // string. Writing and erasing still need a string as the key.
    std::map<std::string, std::string, std::less<>> records;
    // The three functions hold a pointer to this object, so a Save must outlive every Launch made
    // from it. The tests declare it first for that reason.
    user::RecordStore Store() {
        user::RecordStore store;
        store.load = [this](std::string_view key) -> std::optional<std::string> {
            auto it = records.find(key);
            if (it == records.end()) return std::nullopt;
            return it->second;
        };
        store.save = [this](std::string_view key, const std::string& text) { records[std::string(key)] = text; };
        store.erase = [this](std::string_view key) { records.erase(std::string(key)); };
        return store;
    }
};

constexpr double kDay = 86400.0;
// Half past nine in the morning, so that adding 15 hours passes midnight although less than a full
// day has gone by.
const double kInstall = *engine::ParseUtcDateTime("2026-03-10T09:30:00");

// One launch at `unixSeconds`: the user data and the attribution table start from the save.
struct Launch {
    // The clock must be declared before its installation, which refers to it. Members are built in
    // this order and destroyed in reverse.
    engine::VirtualClock clock;
    engine::WallClock::Installation installed{clock};
    bool firstToday = false;

    // The reset drops what the launch before held in memory, so values can come from the save
    // alone. The store has to be in place before Init reads it, and Login comes last because it
    // compares today with the loaded record.
    Launch(Save& save, double unixSeconds) : clock(unixSeconds) {
        user::UserDataManager::ResetForTests();
        user::AchievementManager::ResetForTests();
        user::UserDataManager& data = user::UserDataManager::Instance();
        data.SetRecordStore(save.Store());
        data.Init();
        firstToday = data.Login();
    }
    // This body runs before the members are destroyed, so the managers are reset while the clock
    // is still installed.
    ~Launch() {
        user::UserDataManager::ResetForTests();
        user::AchievementManager::ResetForTests();
    }
    user::UserDataManager& Data() { return user::UserDataManager::Instance(); }
};

TEST(UserData, LaunchDaysAreCountedByCalendarDay) {
    Save save;
    // What is expected after one launch at this time, given the launches of the rows before it.
    struct Step {
        double at;
        bool firstToday;
        int totalDays;
        int continuousDays;
    };
    // The install is on 10 March at 09:30, and 15 hours later it is 00:30 on the 11th. Day 13
    // leaves the 12th out, so the total rises to 3 while the run of days falls back to 1. The last
    // row returns to the 12th, earlier than the latest launch, and changes nothing.
    const Step steps[] = {
        {kInstall, true, 1, 1},                     // first launch
        {kInstall + 3600, false, 1, 1},             // same day
        {kInstall + 15 * 3600, true, 2, 2},         // just past midnight: the next day
        {kInstall + kDay * 3, true, 3, 1},          // two calendar days later
        {kInstall + kDay * 2, false, 3, 1},         // the clock moved back
    };
    for (const Step& s : steps) {
        // Lives for one pass of the loop, so each step is a restart over the same save.
        Launch launch(save, s.at);
        EXPECT_EQ(launch.firstToday, s.firstToday) << engine::FormatUtcDateTime(s.at);
        EXPECT_EQ(launch.Data().GetTotalLoginDays(), s.totalDays) << engine::FormatUtcDateTime(s.at);
        EXPECT_EQ(launch.Data().GetContinuousLoginDays(), s.continuousDays) << engine::FormatUtcDateTime(s.at);
    }
    // Four days on, the first launch must still read 10 March 09:30:00, written as year, month,
    // day, hour, minute and second without separators.
    Launch last(save, kInstall + kDay * 4);
    EXPECT_EQ(last.Data().Data().firstLongDateString, "20260310093000");
    EXPECT_EQ(last.Data().Data().FirstInstallVersion, std::string(engine::AppVersion()));
}

TEST(UserData, CountersRefuseNegativeCountsAndSurviveARestart) {
    engine::Log::SetEchoToStderr(false);
    Save save;
    {
        Launch launch(save, kInstall);
        // The call returns the total of games, so the results run 1, 1 + 2 = 3, then 3 twice. The
        // flag says whether the games were cleared, which is why the cleared total ends at 1.
        EXPECT_EQ(launch.Data().IncrementGamePlayCount(true, 1), 1);
        EXPECT_EQ(launch.Data().IncrementGamePlayCount(false, 2), 3);
        EXPECT_EQ(launch.Data().IncrementGamePlayCount(false, 0), 3);
        EXPECT_EQ(launch.Data().IncrementGamePlayCount(true, -4), 3);
        launch.Data().IncrementContinueCount(-1);
        launch.Data().IncrementContinueCount(2);
        EXPECT_EQ(launch.Data().IncrementInterstitialCount(), 1);
        EXPECT_EQ(launch.Data().GetCurrentGames(), 3);
        // The two refusals are the -4 and the -1. The count of 0 is accepted in silence and
        // changes nothing.
        EXPECT_EQ(CountLog("Must greater than 0"), 2);
    }
    // The totals come back from the save, while the count of current games starts again from 0.
    Launch again(save, kInstall + 60);
    EXPECT_EQ(again.Data().GetTotalGames(), 3);
    EXPECT_EQ(again.Data().GetTotalClearedGames(), 1);
    EXPECT_EQ(again.Data().GetTotalContinues(), 2);
    EXPECT_EQ(again.Data().Data().TotalInterstitials, 1);
    EXPECT_EQ(again.Data().GetCurrentGames(), 0) << "games of this run only";
}

TEST(UserData, AnUnreadableRecordStartsANewOne) {
    engine::Log::SetEchoToStderr(false);
    Save save;
    // The closing brace is missing, so the text cannot be parsed. Start-up must then go on with a
    // new record and count this launch as its first day.
    save.records["UserData"] = "{\"TotalGames\": \"many\"";
    Launch launch(save, kInstall);
    EXPECT_EQ(launch.Data().GetTotalGames(), 0);
    EXPECT_EQ(launch.Data().GetTotalLoginDays(), 1);
}

TEST(UserData, TheRemoteConversionValueTypeIsTakenByNameOrNumber) {
    engine::Log::SetEchoToStderr(false);
    Save save;
    Launch launch(save, kInstall);
    // Upper and lower case do not matter in the name. The number 2 is taken as Revenue, and the
    // unknown 7 leaves that value as it was and logs one line.
    launch.Data().ApplyRemoteConversionValueType("adimpressions");
    EXPECT_EQ(launch.Data().GetConversionValueType(), user::ConversionValueType::AdImpressions);
    launch.Data().ApplyRemoteConversionValueType("2");
    EXPECT_EQ(launch.Data().GetConversionValueType(), user::ConversionValueType::Revenue);
    launch.Data().ApplyRemoteConversionValueType("7");
    EXPECT_EQ(launch.Data().GetConversionValueType(), user::ConversionValueType::Revenue);
    EXPECT_EQ(CountLog("Cannot convert: \"7\" to ConversionValueType."), 1);
}

// The daily milestones: sent on days 1 to 7 after install, once each, across restarts and resumes.
class AttributionMilestones : public ::testing::Test {
protected:
    // Starts the table as a launch does, with the attribution service started at once or never.
    void Start(AnalyticsRun& run, double unixSeconds, bool attributionStarts = true) {
        // The log storage, the time since install and the clock are all in place before Init,
        // which is where the table starts its checks. The service is held back before activation
        // for the same reason.
        clock = std::make_unique<engine::VirtualClock>(unixSeconds);
        clockInstalled = std::make_unique<engine::WallClock::Installation>(*clock);
        if (!attributionStarts) run.Services().neverReady = {"attribution"};
        an::AnalyticsManager::Instance().Activate(true);
        an::AttributionEventManager& table = an::AttributionEventManager::Instance();
        // The log is kept in the fixture and not in the run, so a later AnalyticsRun in the same
        // test finds what an earlier one sent.
        table.SetLogStorage({[this] { return Load(); }, [this](const std::string& text) { log = text; }, [this] { log.reset(); }, {}});
        table.SetTimeSinceInstall([unixSeconds] { return unixSeconds - kInstall; });
        table.Init();
    }
    std::optional<std::string> Load() const { return log; }

    // Empty until something is logged, which is how a test can tell that no milestone was recorded
    // as sent.
    std::optional<std::string> log;
    std::unique_ptr<engine::VirtualClock> clock;
    std::unique_ptr<engine::WallClock::Installation> clockInstalled;
};

TEST_F(AttributionMilestones, DailyWindowIsDaysOneToSeven) {
    // Days 1 and 7 are the edges of the window, and 0 and 8 lie just outside it. The extra 3600
    // seconds put each launch an hour into its day.
    for (int day : {0, 1, 4, 7, 8}) {
        AnalyticsRun run;
        Start(run, kInstall + day * kDay + 3600);
        run.Step();
        const std::vector<std::string> expected = day >= 1 && day <= 7 ? std::vector<std::string>{"da00" + std::to_string(day)} : std::vector<std::string>{};
        EXPECT_EQ(run.Names("attribution"), expected) << "day " << day;
        // Cleared so that each day starts as a fresh installation and does not depend on the days
        // before it.
        log.reset();
    }
}

TEST_F(AttributionMilestones, EachMilestoneGoesOnceAcrossRestartsAndAResumeMidWait) {
    {
        AnalyticsRun run;
        Start(run, kInstall + kDay, false);  // the attribution start never completes this run
        VedazEvarav::ApplicationStatusDetector::NotifySuspend();
        VedazEvarav::ApplicationStatusDetector::NotifyResume();  // checks the day again mid-wait
        run.Step(5);
        // The day was checked at the start and again on resuming, yet one milestone waits: a check
        // must not queue what is already pending.
        EXPECT_EQ(an::AttributionEventManager::Instance().PendingCount(), 1u);
        EXPECT_TRUE(run.Rows("attribution").empty());
        EXPECT_FALSE(log) << "a milestone that never went is not logged";
    }
    {
        AnalyticsRun run;
        // The log is still empty after the first run, so the milestone is due again. The resume
        // below checks the day once more and must not send it a second time.
        Start(run, kInstall + kDay + 600);  // the next launch the same day: it goes now
        VedazEvarav::ApplicationStatusDetector::NotifySuspend();
        VedazEvarav::ApplicationStatusDetector::NotifyResume();
        run.Step(2);
        EXPECT_EQ(run.Names("attribution"), std::vector<std::string>{"da001"});
        // Stage count 1 is a milestone and 2 is not, and the repeated 1 is dropped because it has
        // already gone.
        an::AttributionEventManager::Instance().CheckStageClearEvent(1);
        an::AttributionEventManager::Instance().CheckStageClearEvent(2);
        an::AttributionEventManager::Instance().CheckStageClearEvent(1);
        EXPECT_EQ(run.Names("attribution"), (std::vector<std::string>{"da001", "sc001"}));
    }
    AnalyticsRun run;
    // A third launch on the same day with the log kept. Neither da001 nor sc001 may go again, so
    // the new run should show the interstitial milestone alone.
    Start(run, kInstall + kDay + 1200);
    an::AttributionEventManager::Instance().CheckStageClearEvent(1);
    // Ten impressions are a milestone and eleven are not, so the pair sends one event.
    an::AttributionEventManager::Instance().CheckInterstitialImpressionEvent(10);
    an::AttributionEventManager::Instance().CheckInterstitialImpressionEvent(11);
    run.Step();
    EXPECT_EQ(run.Names("attribution"), std::vector<std::string>{"ii010"});
    // The log holds long identifiers in the order of sending, while the backend sees short codes:
    // daily_activation_001 goes out as da001. Changing an identifier would make saved logs miss it
    // and the event go again.
    EXPECT_EQ(*log, R"({"SentEventIds":["daily_activation_001","stage_clear_001","interstitial_impression_010"]})");
}

}  // namespace
}  // namespace wattway_test
