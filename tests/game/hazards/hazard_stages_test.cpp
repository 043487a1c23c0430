// The hazard stages as a player meets them: the headless game plays each one with a drag that
// loses it and a drag that clears it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/game_run.h"

namespace {

// Each row is a scripted play of one level, and the single test body runs it and compares the
// final state with the expected ending. The levels come in pairs of rows, one ending in GameOver
// and one in Clear, so a level that could only be lost or only be won would fail one of them. The
// moves are JSON fragments that the test body wraps into a complete script.
struct StageRun {
    const char* name;
    int level;
    const char* moves;  // script steps after the first tap
    const char* expected;  // the game state at the end
};

// Play comes from the game-run base and GetParam from the parameter interface, so the one body can
// serve the whole table.
class HazardStage : public wattway_test::GameRunTest, public ::testing::WithParamInterface<StageRun> {};

TEST_P(HazardStage, EndsAsExpected) {
    const StageRun& run = GetParam();
    // The moves are pasted between an opening tap and a closing wait, with the commas supplied
    // here. A row therefore holds one or more steps separated by commas, with none at either end,
    // or the script is not valid JSON. The last 240 frames give the bite, crash or clear time to
    // happen after the final drag.
    const nlohmann::json state = Play(run.level, std::string(R"([{"frame": 60, "tap": [540, 960]}, )") + run.moves + R"(, {"wait": "frames:240"}])", 900);
    ASSERT_FALSE(state.is_discarded());
    // A cleared stage has moved on to the next one: its state is Ready or InGame there.
    const std::string end = state["game"]["state"];
    // The conversion to std::string makes this compare text, where two plain char pointers would
    // compare addresses. Any other expected text, even a misspelt one, takes the clear branch.
    if (std::string(run.expected) == "GameOver") {
        EXPECT_EQ(end, "GameOver");
    } else {
        EXPECT_NE(end, "GameOver");
        // Not being over is no proof of a clear, since a stage still in play would pass that check
        // too. The level must also have advanced, for example from 25 to 26.
        EXPECT_EQ(state["levels"]["CurrentLevel"], run.level + 1);
    }
}

// Order and waits matter in these rows. On level 27, plug 0 into socket 0 loses on its own, but
// clears once plug 1 has gone into socket 1 and 60 frames have passed. On level 29 the clearing
// row drags plug 3 out to a floor position, which frees socket 2 for plug 1. The lambda at the end
// turns the row names into test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Stages, HazardStage,
    ::testing::Values(StageRun{"MouseSeesTheLeftCable", 25, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "GameOver"},
                      StageRun{"MouseMissesTheRightCable", 25, R"({"drag": "plug:0", "to": "socket:1", "frames": 30})", "Clear"},
                      StageRun{"MouseSeesTheOpenCable", 26, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "GameOver"},
                      StageRun{"TheWallHidesTheCable", 26, R"({"drag": "plug:0", "to": "socket:1", "frames": 30})", "Clear"},
                      StageRun{"ThePhoneBeforeTheCannonIsBitten", 27, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "GameOver"},
                      StageRun{"TheCannonKnocksTheMouseOut", 27,
                               R"({"drag": "plug:1", "to": "socket:1", "frames": 30}, {"wait": "frames:60"}, {"drag": "plug:0", "to": "socket:0", "frames": 30})", "Clear"},
                      StageRun{"AnOpenDoorLetsTheWalkingMouseIn", 28,
                               R"({"drag": "plug:1", "to": "socket:0", "frames": 30}, {"wait": "frames:60"}, {"drag": "plug:0", "to": "socket:1", "frames": 30})", "GameOver"},
                      StageRun{"TheClosedDoorKeepsTheMouseOut", 28, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "Clear"},
                      StageRun{"ARobotHitsTheWall", 29, R"({"drag": "plug:2", "to": "socket:2", "frames": 30})", "GameOver"},
                      StageRun{"ARobotDrivesOffAndFreesItsOutlet", 29,
                               R"({"drag": "plug:3", "to": "socket:2", "frames": 30}, {"drag": "plug:0", "to": "socket:1", "frames": 30},
                                  {"drag": "plug:3", "to": [3, -2], "frames": 30}, {"drag": "plug:1", "to": "socket:2", "frames": 30})", "Clear"},
                      StageRun{"ARobotLeavesTheScreen", 30, R"({"drag": "plug:3", "to": "socket:2", "frames": 30})", "GameOver"},
                      StageRun{"AWallStopsTheRobot", 30,
                               R"({"drag": "plug:2", "to": "socket:2", "frames": 30}, {"wait": "frames:40"}, {"drag": "plug:0", "to": "socket:0", "frames": 30},
                                  {"drag": "plug:2", "to": [-3, -2], "frames": 30}, {"drag": "plug:1", "to": "socket:2", "frames": 30})", "Clear"},
                      StageRun{"TheSwayingMouseSeesTheCable", 36,
                               R"({"drag": "plug:0", "to": "socket:0", "frames": 30}, {"drag": "plug:1", "to": "socket:1", "frames": 30}, {"wait": "frames:600"})", "GameOver"},
                      StageRun{"TheStillMouseLooksAway", 36, R"({"drag": "plug:1", "to": "socket:1", "frames": 30})", "Clear"},
                      StageRun{"TheWalkingMouseSeesThePhone", 49, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "GameOver"},
                      StageRun{"TheArmCatchesTheMouseFirst", 49,
                               R"({"drag": "plug:1", "to": "socket:1", "frames": 30}, {"wait": "frames:60"}, {"drag": "plug:0", "to": "socket:0", "frames": 30})", "Clear"},
                      StageRun{"TheMouseSeesPastTheUprightWall", 50, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "GameOver"},
                      StageRun{"TheCarSwingsTheWallAcross", 50,
                               R"({"drag": "plug:1", "to": "socket:1", "frames": 30}, {"wait": "frames:120"}, {"drag": "plug:0", "to": "socket:0", "frames": 30})", "Clear"},
                      StageRun{"TheOutletsMouseBites", 51, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "GameOver"},
                      StageRun{"TheCannonKnocksTheOutletsMouseOut", 51,
                               R"({"drag": "plug:1", "to": "socket:1", "frames": 30}, {"wait": "frames:90"}, {"drag": "plug:0", "to": "socket:0", "frames": 30})", "Clear"},
                      StageRun{"TheMouseSeesTheOpenOutlet", 52, R"({"drag": "plug:0", "to": "socket:0", "frames": 30})", "GameOver"},
                      StageRun{"TheBallsHideTheCable", 52, R"({"drag": "plug:0", "to": "socket:1", "frames": 30})", "Clear"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
