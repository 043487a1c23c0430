// The dryer's wet outlet in the game itself: the headless runner plays the shipped stage whose
// outlet sits under the dryer's smoke, and the state at the end tells whether the game was lost.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int kWetOutletLevel = 16;  // the dryer (plug:0), a phone (plug:1), the wet outlet (socket:0) and a strip

class DryerRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("wattway-dryer-run-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Plays the script on the wet-outlet stage and returns the end state.
    nlohmann::json Play(const std::string& drags) {
        std::ofstream(folder / "script.json") << R"([{"frame": 60, "tap": [540, 960]}, )" << drags << "]";
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(WATTWAY_BINARY) + " --headless --level " +
                                    std::to_string(kWetOutletLevel) + " --data-dir " + (folder / "data").string() + " --script " +
                                    (folder / "script.json").string() + " --frames 400 --state " + (folder / "state.json").string() + " >" +
                                    (folder / "out.txt").string() + " 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
        std::ifstream in(folder / "state.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path folder;
};

TEST_F(DryerRun, APlugPutInTheWetOutletLosesTheGame) {
    const nlohmann::json state = Play(R"({"drag": "plug:1", "to": "socket:0", "frames": 40})");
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
