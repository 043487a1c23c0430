// What each backend receives, and when: the cloud services' readiness wait, the bounded queues
// of backends that have not started, the social SDK's names and values.
#include <gtest/gtest.h>

#include "game/framework/analytics/cloud_analytics_adapter.h"
#include "game/framework/analytics/default_event_keys.h"
#include "tests/game/framework/analytics/analytics_run.h"

namespace wattway_test {
namespace {

// Both cases send the event at the start and differ only in when the cloud becomes ready, on
// either side of the 30 second limit.
TEST(CloudAnalytics, AnEventSentBeforeReadinessWaitsUpTo30SecondsOfGameTime) {
    struct Case {
        int readyAfterFrames;
        bool delivered;
    };
    // Frames run at 60 a second, so 29 * 60 = 1740 frames is 29 s, inside the limit, and 31 * 60 =
    // 1860 frames is 31 s, past it.
    for (const Case c : {Case{29 * 60, true}, Case{31 * 60, false}}) {
        AnalyticsRun run;
        run.Services().cloudReadyAfterFrames = c.readyAfterFrames;
        an::AnalyticsManager& hub = an::AnalyticsManager::Instance();
        hub.Activate(true);
        hub.SendEvent(an::DefaultEventKeys::EndStageKey(), std::string("Normal:000001"), true);
        run.Step(32 * 60);
        // The cloud has started in both cases by now, so a missing row means that the event's wait
        // ran out, not that the backend was still down.
        ASSERT_TRUE(run.Services().IsCloudAnalyticsInited());
        const auto rows = run.Rows("cloud");
        ASSERT_EQ(rows.size(), c.delivered ? 1u : 0u) << c.readyAfterFrames;
        // Without a row there is nothing to index below.
        if (!c.delivered) continue;
        // The waiting event goes out in the very frame the cloud becomes ready, not at some later
        // poll.
        EXPECT_EQ(rows[0].frame, c.readyAfterFrames);
        // The bool goes to the cloud as the integer 1, to the engine's analytics as a bool.
        EXPECT_EQ(rows[0].parameters[1], (nlohmann::json{{"name", "success"}, {"type", "int"}, {"value", 1}}));
        EXPECT_EQ(run.Rows("engine")[0].parameters[1]["value"], true);
    }
}

TEST(CloudAnalytics, WaitingEventsAreBoundedAndGoOutInOrderWhenReady) {
    AnalyticsRun run;
    run.Services().cloudReadyAfterFrames = 10;
    run.Services().pendingEventLimit = 3;
    an::AnalyticsManager& hub = an::AnalyticsManager::Instance();
    hub.Activate(true);
    const an::EventKey<std::int32_t> key("tick", "n");
    // With room for 3, event 4 pushes out 1 and event 5 pushes out 2, which gives two log lines
    // and leaves 3, 4 and 5.
    for (int i = 1; i <= 5; ++i) hub.SendEvent(key, i);
    EXPECT_EQ(CountLog("analytics: cloud has not started and already holds 3 events; the oldest (tick) is dropped"), 2);
    run.Step(10);
    const auto rows = run.Rows("cloud");
    ASSERT_EQ(rows.size(), 3u);
    // Row i holds the value i + 3, so the survivors keep the order in which they were sent.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i].parameters[0]["value"], i + 3);
    hub.SendEvent(key, 6);
    EXPECT_EQ(run.Rows("cloud").size(), 4u) << "once ready, events go at once";
}

TEST(CloudAnalytics, TheFirstStartRequestDecidesTheRun) {
    AnalyticsRun run;
    // The first call refuses the start, and the second cannot turn it on afterwards. The 120
    // frames below leave ample time for a start that should not come.
    run.Services().InitCloudAnalytics(false);
    run.Services().InitCloudAnalytics(true);
    run.Step(120);
    EXPECT_FALSE(run.Services().IsCloudAnalyticsInited());

    // The flag starts as true so that the false checked below can only have come from the
    // callback.
    bool answered = false, ready = true;
    run.Services().DoAfterCloudInited([&](bool r) { answered = true, ready = r; }, 1.0);
    // One second is 60 frames, and one more takes the clock past the timeout. The callback is
    // still called then, with false, so a caller is not left waiting.
    run.Step(61);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ready);
}

TEST(CloudAnalytics, TheSwitchKeepsABackendNeverReady) {
    AnalyticsRun run;
    // The names listed here override the frame count on the next line: the cloud stays down even
    // though it would be ready after 1 frame.
    run.Services().neverReady = {"cloud", "attribution"};
    run.Services().cloudReadyAfterFrames = 1;
    an::AnalyticsManager::Instance().Activate(true);
    run.Step(100);
    EXPECT_FALSE(run.Services().IsCloudAnalyticsInited());
    EXPECT_FALSE(run.Services().IsAttributionInited());
    EXPECT_TRUE(run.Rows("social").size() == 1u) << "the others start";
}

TEST(CloudAnalytics, UserPropertiesAreSetOnceReadyAndTravelWithEachRow) {
    AnalyticsRun run;
    run.Services().cloudReadyAfterFrames = 5;
    // Set before the cloud is ready. The property is kept until then and is already attached to
    // the first row, although that event was also sent early.
    run.Services().SetCloudUserPropertyFirstInstallVersion("0.1.0");
    an::AnalyticsManager& hub = an::AnalyticsManager::Instance();
    hub.Activate(true);
    hub.SendEvent(an::DefaultEventKeys::StartPlaythroughKey());
    run.Step(5);
    const auto rows = run.Rows("cloud");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userProperties["first_install_version"], "0.1.0");
    EXPECT_EQ(rows[0].userProperties["ad_network"], "Organic") << "the stand-in attribution reports an organic install";
}

TEST(SocialAnalytics, MapsNamesSumsTheScoreAndRatesOutOfFive) {
    AnalyticsRun run;
    run.Services().socialReadyAfterFrames = 3;
    an::AnalyticsManager& hub = an::AnalyticsManager::Instance();
    hub.Activate(true);
    hub.SendEvent(an::DefaultEventKeys::PostRateScoreKey(), 4);
    hub.SendEvent(an::DefaultEventKeys::FirstClearStageKey(), std::string("Normal:000002"), 1);
    EXPECT_TRUE(run.Rows("social").empty()) << "held until the SDK has started";
    run.Step(3);
    const auto rows = run.Rows("social");
    // Two events were sent but three rows arrive: the SDK's own activate_app comes last, behind
    // the events that were waiting.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "rated");
    // The score is used twice, as the row's summed value and as its first parameter, while the top
    // rating of 5 is added as a second parameter.
    EXPECT_EQ(rows[0].value, 4.0);
    EXPECT_EQ(rows[0].parameters[0]["name"], "score");
    EXPECT_EQ(rows[0].parameters[1], (nlohmann::json{{"name", "max_rating_value"}, {"type", "int"}, {"value", 5}}));
    EXPECT_EQ(rows[1].name, "level_achieved");
    EXPECT_EQ(rows[1].parameters[0]["name"], "level");
    EXPECT_EQ(rows[2].name, "activate_app");
}

}  // namespace
}  // namespace wattway_test
