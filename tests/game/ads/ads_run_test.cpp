// The game's own binary, headless: after a stage clear the policy allows, the simulated
// interstitial covers the screen; the runner's press on its close button returns to the game.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/game_run.h"

namespace {

using AdsRun = wattway_test::GameRunTest;

constexpr const char* kClose = "SimulatedAds/Background/SafeAreaBounds/CloseButton";

int Count(const nlohmann::json& ads, const std::string& what, const std::string& key) {
    int n = 0;
    for (const auto& e : ads["events"]) n += e["what"] == what && e["key"] == key;
    return n;
}

TEST_F(AdsRun, AStageClearShowsTheInterstitialAndItsCloseButtonReturnsToTheGame) {
    // A player with finished attempts behind them clears a stage after 11 s of play.
    const std::string clear = R"({"frame": 660, "drag": "plug:0", "to": "socket:0", "frames": 12, "rest": 12},
                                 {"wait": "clear", "timeout": 200}, {"wait": "frames:200"})";
    std::ofstream(folder / "ad.json") << "[" << clear << "]";
    const std::string common = "--headless --level 1 --ads games=5 --data-dir " + (folder / "data").string();
    ASSERT_EQ(Wattway(common + " --script " + (folder / "ad.json").string() + " --state " + (folder / "ad_state.json").string() +
                      " --screenshot " + (folder / "ad.png").string()),
              0)
        << errors;
    std::ifstream adIn(folder / "ad_state.json");
    const nlohmann::json during = nlohmann::json::parse(adIn, nullptr, false);
    ASSERT_TRUE(during.is_object());
    EXPECT_TRUE(during["ads"]["adOnScreen"].get<bool>());
    EXPECT_EQ(Count(during["ads"], "shown", "StageClear"), 1);
    EXPECT_TRUE(std::filesystem::file_size(folder / "ad.png") > 0);

    std::ofstream(folder / "close.json") << "[" << clear << R"(, {"press": ")" << kClose << R"("}, {"wait": "frames:60"}])";
    ASSERT_EQ(Wattway(common + " --script " + (folder / "close.json").string() + " --state " + (folder / "close_state.json").string()), 0)
        << errors;
    std::ifstream closeIn(folder / "close_state.json");
    const nlohmann::json after = nlohmann::json::parse(closeIn, nullptr, false);
    ASSERT_TRUE(after.is_object());
    EXPECT_FALSE(after["ads"]["adOnScreen"].get<bool>());
    EXPECT_EQ(Count(after["ads"], "closed", "StageClear"), 1);
    EXPECT_EQ(after["ads"]["impressions"]["interstitials"], 2);  // lifetime: the first run's counts too
    for (const auto& line : after["log"]) EXPECT_EQ(line["text"].get<std::string>().find("skipped"), std::string::npos) << line["text"];
}

// Too early, or too few finished attempts: the stage clear asks, and is refused.
TEST_F(AdsRun, ANewPlayerGetsNoStageClearInterstitial) {
    const nlohmann::json state = Play(1, R"([{"frame": 660, "drag": "plug:0", "to": "socket:0", "frames": 12, "rest": 12},
                                             {"wait": "clear", "timeout": 200}, {"wait": "frames:200"}])", 1000);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(Count(state["ads"], "requested", "StageClear"), 1);
    EXPECT_EQ(Count(state["ads"], "refused", "StageClear"), 1);
    EXPECT_FALSE(state["ads"]["adOnScreen"].get<bool>());
}

TEST_F(AdsRun, ABadAdsOptionIsRefusedByName) {
    EXPECT_EQ(Wattway("--headless --frames 1 --ads fill=2"), 2);
    EXPECT_NE(errors.find("fill=2"), std::string::npos) << errors;
}

}  // namespace
