// The ad manager's events reach the analytics hub under the catalogue's keys with typed values,
// and its counters are the user data's.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/framework/user/ad_service_links.h"
#include "game/framework/user/user_data_manager.h"
#include "tests/game/framework/analytics/analytics_run.h"

namespace wattway_test {
namespace ad_links {

namespace user = VedazEvarav::User;

// The run has to exist before the analytics manager is activated, and the two steps come before
// any event is sent. At the end the user data is reset first, while the run still stands.
class AdServiceLinks : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<AnalyticsRun>();
        an::AnalyticsManager::Instance().Activate(true);
        run->Step(2);
    }
    void TearDown() override {
        user::UserDataManager::ResetForTests();
        run.reset();
    }
    std::unique_ptr<AnalyticsRun> run;
};

// Each kind of event of the manager, as the cloud backend records it (a bool as 0 or 1).
TEST_F(AdServiceLinks, EachAdEventGoesOutUnderItsKeyWithTypedValues) {
    // One event as the ad manager hands it over, with text values, next to what the backend should
    // hold.
    struct Row {
        const char* name;
        user::HubAdAnalytics::Parameters parameters;
        nlohmann::json recorded;  // the row's parameters
    };
    // Values go in as text and the key decides the type that comes out: "7" becomes the int 7,
    // "12.500" the double 12.5 and "true" the int 1, while an ad_key stays text.
    const Row rows[] = {
        {"ad_interstitial_starttoload", {}, nlohmann::json::array()},
        {"ad_interstitial_start", {{"ad_key", "StageClear"}}, {{{"name", "ad_key"}, {"type", "text"}, {"value", "StageClear"}}}},
        {"ad_reward_failtoload", {{"reason", "NoFill"}}, {{{"name", "reason"}, {"type", "text"}, {"value", "NoFill"}}}},
        {"ad_interstitial_count", {{"interstitial_count", "7"}}, {{{"name", "interstitial_count"}, {"type", "int"}, {"value", 7}}}},
        {"interval_from_last_interstitial", {{"interval", "12.500"}}, {{{"name", "interval"}, {"type", "double"}, {"value", 12.5}}}},
        {"ad_reward_end",
         {{"ad_key", "Skip"}, {"ad_watch_all", "true"}},
         {{{"name", "ad_key"}, {"type", "text"}, {"value", "Skip"}}, {{"name", "ad_watch_all"}, {"type", "int"}, {"value", 1}}}},
        {"ad_impression_5_times", {}, nlohmann::json::array()},
    };
    user::HubAdAnalytics analytics;
    for (const Row& r : rows) analytics.SendEvent(r.name, r.parameters);
    // Sent twice so that the log check can tell one warning per unknown name from one per call.
    analytics.SendEvent("ad_made_up", {});
    analytics.SendEvent("ad_made_up", {});
    run->Step(2);
    const auto cloud = run->Rows("cloud");
    // Equal sizes also prove that neither made-up event got through. It must stop the test on
    // failure, since the loop indexes rows by the position in cloud.
    ASSERT_EQ(cloud.size(), std::size(rows));
    for (std::size_t i = 0; i < cloud.size(); ++i) {
        EXPECT_EQ(cloud[i].name, rows[i].name);
        EXPECT_EQ(cloud[i].parameters, rows[i].recorded) << rows[i].name;
    }
    EXPECT_EQ(CountLog("no event key for \"ad_made_up\""), 1) << "logged once, dropped";
}

TEST_F(AdServiceLinks, TheAdCountersAreTheUserDatas) {
    // Installed before Init so that the first login is stamped with the run's clock, which the
    // test can move.
    engine::WallClock::Installation installed(run->clock);
    user::UserDataManager& data = user::UserDataManager::Instance();
    data.Init();
    data.IncrementGamePlayCount(false, 4);
    // Moves now an hour past the first login. Without it, a link that returned the current time
    // would pass the check below.
    run->clock.Advance(3600);
    // The head start of 2 goes into the total, 4 + 2 = 6, but not into the games since opening,
    // which stay at 4.
    user::UserDataAdUserData link(run->clock, 2);
    EXPECT_EQ(link.GetTotalGames(), 6) << "the stored count and the run's head start";
    EXPECT_EQ(link.GetGamesSinceOpen(), 4);
    ASSERT_TRUE(link.FirstLoginUnixSeconds());
    EXPECT_NEAR(*link.FirstLoginUnixSeconds(), run->clock.NowUnixSeconds() - 3600, 1.0);
    EXPECT_EQ(link.IncrementInterstitialCount(), 1);
    EXPECT_EQ(data.Data().TotalInterstitials, 1);
    EXPECT_EQ(link.IncrementRewardCount(), 1);
    EXPECT_FALSE(link.ConversionValueIsAdImpressions());
    // The link was built before this change and still reports it, so it has to read the user data
    // at the call and not keep a copy.
    data.ApplyRemoteConversionValueType("AdImpressions");
    EXPECT_TRUE(link.ConversionValueIsAdImpressions());
    EXPECT_EQ(data.GetTotalGames(), 4) << "the head start is never saved";
}

}  // namespace ad_links
}  // namespace wattway_test
