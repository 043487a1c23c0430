#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "tests/game/economy/coin_scene.h"

namespace {

using economy_test::CoinScene;

// What one flight did, frame by frame, counted from the frame of the call (0).
struct Flight {
    std::vector<int> launchFrames;     // frames where one more image was in the air
    std::optional<int> countUpFirst;   // first frame the label left the start value
    std::optional<int> countUpDone;    // first frame it showed the end value
    std::optional<int> callbackFrame;
};

Flight Present(int coins, int start = 0) {
    CoinScene s(start);
    s.presenter->Init();
    Flight f;
    const std::int64_t call = s.Frame();
    const std::string startText = std::to_string(start), endText = std::to_string(start + coins);
    s.data->PresentCoin(coins, [&] { f.callbackFrame = static_cast<int>(s.Frame() - call); });
    int launched = 0;
    // Each GetInstance is one launch; frame 0 is the call's own frame.
    const auto look = [&] {
        const int frame = static_cast<int>(s.Frame() - call);
        while (launched < static_cast<int>(s.pool->InstanceList().size())) {
            f.launchFrames.push_back(frame);
            ++launched;
        }
        if (!f.countUpFirst && s.Label() != startText) f.countUpFirst = frame;
        if (!f.countUpDone && s.Label() == endText) f.countUpDone = frame;
    };
    look();
    for (int i = 0; i < 200; ++i) {
        s.Run(1);
        look();
    }
    EXPECT_EQ(s.data->CurrentCoinNum(), start + coins) << "the coins are stored at the call";
    EXPECT_EQ(s.Label(1), endText) << "every label counts";
    EXPECT_EQ(s.Flying(), 0) << "every image went back to the pool";
    return f;
}

struct FlightCase {
    int coins;
    int images;
};

class CoinFlight : public testing::TestWithParam<FlightCase> {};

TEST_P(CoinFlight, LaunchesCountsUpAndCallsBackOnTime) {
    const auto [coins, images] = GetParam();
    const Flight f = Present(coins, 100);
    ASSERT_EQ(static_cast<int>(f.launchFrames.size()), images);
    for (int i = 0; i < images; ++i) EXPECT_EQ(f.launchFrames[i], 2 * i) << "image " << i;
    // One second of real time after the call (60 frames), over images x 0.08 s.
    const int countUpFrames = static_cast<int>(images * 0.08 * 60 + 0.5);
    if (images > 0) {
        ASSERT_TRUE(f.countUpFirst);
        EXPECT_NEAR(*f.countUpFirst, 60, 1);
        ASSERT_TRUE(f.countUpDone);
        EXPECT_NEAR(*f.countUpDone - 60, countUpFrames, 1);
    } else {
        // No images: a count of no length writes the end at once when it starts.
        ASSERT_TRUE(f.countUpDone);
        EXPECT_NEAR(*f.countUpDone, 60, 1);
    }
    // 1.25 s (75 frames) after the last launch.
    ASSERT_TRUE(f.callbackFrame);
    const int lastLaunch = images > 0 ? 2 * (images - 1) : 0;
    EXPECT_NEAR(*f.callbackFrame, lastLaunch + 75, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CoinFlight,
                         testing::Values(FlightCase{4, 0}, FlightCase{5, 0}, FlightCase{25, 2}, FlightCase{35, 4}, FlightCase{45, 4},
                                         FlightCase{150, 15}, FlightCase{300, 15}),
                         [](const testing::TestParamInfo<FlightCase>& p) { return "coins" + std::to_string(p.param.coins); });

TEST(Coins, EarnStopsAtTheIntegerLimitAndSpendCountsTheLabelsDown) {
    {
        CoinScene s(std::numeric_limits<int>::max() - 5);
        s.data->EarnCoin(100);
        EXPECT_EQ(s.data->CurrentCoinNum(), std::numeric_limits<int>::max());
        EXPECT_EQ(s.data->Coin().Count(), std::numeric_limits<int>::max());
    }

    CoinScene t(350);
    EXPECT_EQ(t.Label(), "350") << "start-up writes the stored count";
    t.data->SpendCoin(100);
    EXPECT_EQ(t.data->CurrentCoinNum(), 250) << "stored at once";
    t.Run(30);
    const int halfway = std::stoi(t.Label());
    EXPECT_GT(halfway, 250);
    EXPECT_LT(halfway, 350);
    t.Run(40);
    EXPECT_EQ(t.Label(), "250");
    EXPECT_EQ(t.Label(1), "250");
}

TEST(Coins, ANewCountStopsTheOneRunning) {
    CoinScene s(0);
    s.presenter->CountUpText(0, 1000, 2.0f, false);
    s.Run(30);
    s.presenter->CountUpText(500, 600, 0.0f, false);
    EXPECT_EQ(s.Label(), "600") << "no length: the end at once";
    s.Run(60);
    EXPECT_EQ(s.Label(), "600") << "the first count no longer writes";
}

TEST(Coins, FirstLaunchMarkerAndRewardSkinFlagAreStored) {
    CoinScene first;
    EXPECT_FALSE(first.data->IsSecondOpenGame());
    EXPECT_EQ(first.store.GetInt("IsFirstOpenGame", 1), 0);
    first.data->OnRewardSkinGet();
    EXPECT_TRUE(first.data->IsEarnedRewardSkin());
}

}  // namespace
