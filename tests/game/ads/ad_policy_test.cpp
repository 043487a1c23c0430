#include <gtest/gtest.h>

#include "tests/game/framework/ads/ads_fixture.h"
#include "game/ads/my_ad_manager.h"
#include "game/framework/ads/ad_manager_host.h"

namespace ads_test {
namespace {

class AdPolicyTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        adapter = &ConnectScripted();
        policy = std::make_unique<MyAdManager>(Manager());
        timers = std::make_shared<TimersStandIn>();
        policy->SetPauseTargets(timers);
    }

    // Asks for the interstitial of `key`; a shown one is closed at once. "shown" or "refused",
    // after checking that the callback came exactly once and every pause was resumed.
    std::string Ask(const std::string& key) {
        adapter->EmitInterstitialLoaded("i");
        Frames(1);
        auto callback = std::make_shared<QuillonUtilities::GameEvent<>>();
        int calls = 0;
        callback->Add([&] { ++calls; });
        const std::size_t before = adapter->calls.size();
        if (key == MyAdManager::GameOverKey) policy->ShowGameOverInterstitial(callback);
        else policy->ShowStageClearInterstitial(callback);
        const bool shown = adapter->calls.size() > before && adapter->calls.back().what == "ShowInterstitial";
        if (shown) adapter->EmitInterstitialHidden("i");
        Frames(2);
        EXPECT_EQ(calls, 1) << key;
        EXPECT_EQ(timers->bonusPoses, timers->bonusUnPoses);
        EXPECT_EQ(timers->challengePoses, timers->challengeUnPoses);
        return shown ? "shown" : "refused";
    }
    void PayOutAReward() {
        adapter->EmitRewardedAdLoaded("r");
        Frames(1);
        bool paid = false;
        policy->ShowRewardVideo("SkipLevel", [&] { paid = true; }, [] { ADD_FAILURE(); });
        adapter->EmitRewardedAdShown("r");
        adapter->EmitReward(1);
        adapter->EmitRewardedAdHidden("r");
        Frames(2);
        EXPECT_TRUE(paid);
    }

    ScriptedAdapter* adapter = nullptr;
    std::unique_ptr<MyAdManager> policy;
    std::shared_ptr<TimersStandIn> timers;
};

TEST_F(AdPolicyTest, NothingInTheFirstTenSecondsOfGameTime) {
    userData.totalGames = 50;
    Seconds(9);
    EXPECT_EQ(Ask(MyAdManager::StageClearKey), "refused");
    EXPECT_EQ(Ask(MyAdManager::GameOverKey), "refused");
    Seconds(1.5);
    EXPECT_EQ(Ask(MyAdManager::GameOverKey), "shown");
}

TEST_F(AdPolicyTest, StageClearWaitsForAFourthFinishedAttemptGameOverDoesNot) {
    Seconds(11);
    userData.totalGames = 3;
    EXPECT_EQ(Ask(MyAdManager::StageClearKey), "refused");
    EXPECT_EQ(Ask(MyAdManager::GameOverKey), "shown");
    Seconds(11);
    userData.totalGames = 4;
    EXPECT_EQ(Ask(MyAdManager::StageClearKey), "shown");
}

// The gap after the last interstitial: "ad_interval" (1 s) after a fetch, 10 s without one.
TEST_F(AdPolicyTest, TheGapAfterAnInterstitialFollowsTheFetch) {
    userData.totalGames = 10;
    Seconds(11);
    struct Case {
        bool fetched;
        double wait;
        const char* expected;
    };
    const Case cases[] = {{true, 0.5, "refused"}, {true, 1.5, "shown"}, {false, 5, "refused"}, {false, 10.5, "shown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fetched ? "fetched, " : "defaults, ") + std::to_string(c.wait) + " s");
        policy = std::make_unique<MyAdManager>(Manager());
        policy->SetPauseTargets(timers);
        if (c.fetched) policy->SetClearAdCondition(1.0f, 20.0f);
        Seconds(11);
        ASSERT_EQ(Ask(MyAdManager::StageClearKey), "shown");
        Seconds(c.wait);
        EXPECT_EQ(Ask(MyAdManager::StageClearKey), c.expected);
    }
}

// A payout within "ad_reward_interval" (20 s) holds the stage-clear interstitial back, not the game-over one.
TEST_F(AdPolicyTest, ARecentPayoutBlocksOnlyTheStageClearInterstitial) {
    userData.totalGames = 10;
    policy->SetClearAdCondition(1.0f, 20.0f);
    Seconds(11);
    PayOutAReward();
    Seconds(5);
    EXPECT_EQ(Ask(MyAdManager::StageClearKey), "refused");
    EXPECT_EQ(Ask(MyAdManager::GameOverKey), "shown");
    Seconds(16);
    EXPECT_EQ(Ask(MyAdManager::StageClearKey), "shown");
}

// In challenge mode the stage-clear interstitial is skipped, the challenge one is not; a refused
// rewarded video still answers on a later frame, once, and resumes the timers.
TEST_F(AdPolicyTest, ChallengeModeAndRefusedRewardedVideos) {
    userData.totalGames = 10;
    Seconds(11);
    timers->challengeMode = true;
    EXPECT_EQ(Ask(MyAdManager::StageClearKey), "refused");
    adapter->EmitInterstitialLoaded("i");
    Frames(1);
    policy->ShowChallengeModeInterstitial(nullptr);
    EXPECT_EQ(adapter->calls.back().what, "ShowInterstitial");
    adapter->EmitInterstitialHidden("i");
    Frames(2);

    int failures = 0;
    policy->ShowRewardVideo("AddTime", [] { ADD_FAILURE(); }, [&] { ++failures; });  // none loaded
    EXPECT_EQ(failures, 0);
    Frames(2);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(timers->bonusPoses, timers->bonusUnPoses);
    EXPECT_EQ(timers->challengePoses, timers->challengeUnPoses);
    EXPECT_GT(timers->bonusPoses, 0);
}

}  // namespace
}  // namespace ads_test
