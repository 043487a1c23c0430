#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/ui/button.h"
#include "game/framework/ads/ad_screen.h"
#include "game/framework/ads/banner_background.h"

namespace ads_test {
namespace {

using Simulated::SimulatedNetworkSettings;
using Simulated::Viewer;

SimulatedNetworkSettings Quick(Viewer viewer = Viewer::Press) {
    SimulatedNetworkSettings s;
    s.initLatency = 0.2f;
    s.loadLatency = 0.5f;
    s.interstitialLength = 1.0f;
    s.rewardedLength = 2.0f;
    s.viewer = viewer;
    return s;
}

// Until the first loads are served (5 s) and answered (+0.5 s).
constexpr double kLoaded = 11.0;

TEST_F(AdsFixture, SimulatedInterstitialPlaysItsCountdownAndClosesOnThePress) {
    ConnectSimulated(Quick());
    Seconds(kLoaded);
    ASSERT_TRUE(Manager().IsInterstitialLoaded());
    int successes = 0;
    Manager().ShowInterstitialWithKey("StageClear", [&] { ++successes; }, [](Error e) { ADD_FAILURE() << ToString(e); });
    Frames(2);
    AdScreen& ad = *screen->Screen();
    ASSERT_TRUE(ad.IsOpen());
    auto* close = scene->Find(Simulated::SimulatedNetworkScreen::kCloseButtonPath);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->GetComponent<engine::Button>()->Interactable());  // an interstitial plays to its end
    ad.PressClose();
    Frames(2);
    EXPECT_TRUE(ad.IsOpen());
    Seconds(1.0);
    EXPECT_TRUE(close->GetComponent<engine::Button>()->Interactable());
    close->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(successes, 0);  // the SDK answers from its thread, the caller hears on a later frame
    Frames(3);
    EXPECT_FALSE(ad.IsOpen());
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(analytics.revenues.size(), 1u);
    EXPECT_EQ(analytics.revenues[0].Type, AdType::Interstitial);
    EXPECT_EQ(analytics.revenues[0].AdFormat(), "INTER");
    EXPECT_EQ(analytics.revenues[0].CurrencyCode, "USD");
    // Reloaded a second after the close, at the next turn of the load loop.
    Seconds(6);
    EXPECT_TRUE(Manager().IsInterstitialLoaded());
}

struct ViewerCase {
    Viewer viewer;
    bool paid;
};

class RewardedViewer : public AdsFixture, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(RewardedViewer, PaysOnlyWhenWatchedToTheEnd) {
    ConnectSimulated(Quick(GetParam().viewer));
    Seconds(kLoaded);
    ASSERT_TRUE(Manager().IsRewardBasedVideoLoaded());
    std::vector<std::string> heard;
    Manager().ShowRewardBasedVideoWithKey(
        "GetCoin", [&](AdReward r) { heard.push_back("reward " + r.Label + " " + std::to_string(static_cast<int>(r.Amount))); },
        [&](Error e) { heard.push_back(ToString(e)); });
    Seconds(3);
    EXPECT_FALSE(screen->Screen()->IsOpen());
    EXPECT_EQ(heard, std::vector<std::string>{GetParam().paid ? "reward Reward 1" : "SkippedByUser"});
    EXPECT_EQ(Manager().GetTotalImpressionsOfRewardedVideos(), 1);
}

INSTANTIATE_TEST_SUITE_P(Viewers, RewardedViewer, ::testing::Values(ViewerCase{Viewer::Watch, true}, ViewerCase{Viewer::Skip, false}),
                         [](const auto& info) { return std::string(Simulated::ToString(info.param.viewer)); });

// No fill: the load fails with the network's reason and is tried again 10 s later; a failure to
// play reaches the caller as FailedToPlay.
TEST_F(AdsFixture, SimulatedFailuresRetryAndReachTheCaller) {
    SimulatedNetworkSettings s = Quick();
    s.fillRate = 0.0f;
    ConnectSimulated(s);
    Seconds(kLoaded);
    EXPECT_FALSE(Manager().IsInterstitialLoaded());
    EXPECT_EQ(analytics.Count("ad_interstitial_failtoload"), 1);
    for (const auto& e : analytics.events) {
        if (e.name == "ad_interstitial_failtoload") {
            EXPECT_EQ(e.parameters.at("reason"), "FailedToLoad:No Fill");
        }
    }
    s.fillRate = 1.0f;
    s.playFailure = "Renderer lost";
    network->SetSettings(s);
    Seconds(16);
    ASSERT_TRUE(Manager().IsInterstitialLoaded());
    std::vector<Error> failures;
    Manager().ShowInterstitialWithKey("GameOver", [] { ADD_FAILURE(); }, [&](Error e) { failures.push_back(e); });
    Frames(3);
    EXPECT_EQ(failures, std::vector<Error>{Error::FailedToPlay});
    EXPECT_FALSE(screen->Screen()->IsOpen());
}

// A banner whose load failed is gone from the network, so the next load makes the only one.
TEST_F(AdsFixture, AFailedBannerLoadLeavesNoBannerBehind) {
    SimulatedNetworkSettings s = Quick();
    s.fillRate = 0.0f;
    ConnectSimulated(s);
    Seconds(16);  // rewarded, interstitial, then the banner's load
    EXPECT_FALSE(Manager().IsBannerShown());
    EXPECT_FALSE(screen->BannerVisible());
    EXPECT_EQ(network->BannerViews(), 0);
    s.fillRate = 1.0f;
    network->SetSettings(s);
    std::vector<std::string> heard;
    Manager().ShowBanner([&] { heard.push_back("shown"); }, [&](Error e) { heard.push_back(ToString(e)); });
    // The full-screen units' retries load first (higher priority), then the banner.
    Seconds(16);
    EXPECT_EQ(heard, std::vector<std::string>{"shown"});
    EXPECT_TRUE(Manager().IsBannerShown());
    EXPECT_TRUE(screen->BannerVisible());
    EXPECT_EQ(network->BannerViews(), 1);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST(BannerHeight, FollowsThePlatformAndTheScreen) {
    struct Case {
        BannerDevice device;
        float dp;
    };
    auto android = [](float pixels) {
        BannerDevice d;
        d.screenHeightPixels = pixels;
        return d;
    };
    BannerDevice iPad;
    iPad.platform = AdPlatform::IPhonePlayer;
    iPad.model = "iPad8,1";
    BannerDevice iPhoneLandscape = iPad;
    iPhoneLandscape.model = "iPhone12,1";
    iPhoneLandscape.portrait = false;
    BannerDevice legacy = android(2400);
    legacy.mediationType = AdMediationType::LegacyWaterfall;
    const Case cases[] = {{android(2400), 90}, {android(2160), 50}, {android(1200), 32}, {android(2100), 50},
                          {iPad, 90},         {iPhoneLandscape, 32}, {legacy, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.model + " " + std::to_string(c.device.screenHeightPixels));
        EXPECT_EQ(BannerHeightDp(c.device), c.dp);
    }
}

}  // namespace
}  // namespace ads_test
