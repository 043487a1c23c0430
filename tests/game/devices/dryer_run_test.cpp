// The dryer's wet outlet in the game itself: the headless runner plays the shipped stage whose
// outlet sits under the dryer's smoke, and the state at the end tells whether the game was lost.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/game_run.h"

namespace {

constexpr int kWetOutletLevel = 16;  // the dryer (plug:0), a phone (plug:1), the wet outlet (socket:0) and a strip

class DryerRun : public wattway_test::GameRunTest {
protected:
    // Plays the drags on the wet-outlet stage and returns the end state.
    nlohmann::json Play(const std::string& drags, int frames = 400) {
        return GameRunTest::Play(kWetOutletLevel, R"([{"frame": 60, "tap": [540, 960]}, )" + drags + "]", frames);
    }
};

TEST_F(DryerRun, APlugPutInTheWetOutletLosesTheGame) {
    const nlohmann::json state = Play(R"({"drag": "plug:1", "to": "socket:0", "frames": 40})");
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["game"]["state"], "GameOver");
}

TEST_F(DryerRun, TheRebuiltStagesOutletIsWetAgain) {
    // Lost once, the stage is built again in place (a tap on the game-over screen, a tap to start):
    // the dryer must watch the new build's outlet, not the old one that went with the old build.
    const nlohmann::json state = Play(R"({"drag": "plug:1", "to": "socket:0", "frames": 40}, {"wait": "gameover", "timeout": 200},
                                         {"wait": "frames:30"}, {"tap": [540, 960]}, {"wait": "frames:30"}, {"tap": [540, 960]},
                                         {"wait": "state:InGame", "timeout": 100},
                                         {"drag": "plug:1", "to": "socket:0", "frames": 40}, {"wait": "frames:120"})",
                                      700);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["game"]["state"], "GameOver");
}

TEST_F(DryerRun, OnceTheDryerHasBlownTheSmokeAwayTheOutletIsSafe) {
    const nlohmann::json state = Play(R"({"drag": "plug:0", "to": "socket:1", "frames": 40}, {"wait": "frames:30"},
                                         {"drag": "plug:1", "to": "socket:0", "frames": 40}, {"wait": "frames:60"})");
    ASSERT_FALSE(state.is_discarded());
    EXPECT_NE(state["game"]["state"], "GameOver");
    ASSERT_EQ(state["stage"]["devices"].size(), 2u);
    EXPECT_EQ(state["stage"]["devices"][0]["kind"], "Dryer");
    EXPECT_TRUE(state["stage"]["devices"][0]["powered"]);
    EXPECT_EQ(state["stage"]["plugs"][1]["socket"], 0);  // the phone sits in the outlet, unharmed
}

}  // namespace
