// The settings menu as the game plays it: switches pressed on the title stay switched in the next
// run over the same saves, and the debug panel's button shows only with the debug switch.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_run.h"

namespace {

class SettingsRun : public wattway_test::GameRunTest {
protected:
    // Compares the whole path, not a part of it. A button entry without a path counts as an empty
    // string and so matches no path asked for here.
    static bool HasButton(const nlohmann::json& state, const std::string& path) {
        for (const auto& b : state["panels"]["buttons"]) {
            if (b.value("path", "") == path) return true;
        }
        return false;
    }
};

constexpr const char* kSwitchBothOff = R"([
  {"frame": 60, "press": "UI/TitlePanel/Content/SettingsButton"},
  {"wait": "frames:40"},
  {"press": "UI/SettingsPanel/Content/Card/Sound/Switch"},
  {"press": "UI/SettingsPanel/Content/Card/Vibration/Switch"},
  {"press": "UI/SettingsPanel/Content/Card/CloseButton"},
  {"wait": "frames:30"}])";

// The first run presses each switch once and must end with both off. The second run must then
// report the same from the saves alone.
TEST_F(SettingsRun, SwitchesSurviveARestartAndTheGameWaitsOnTheTitle) {
    nlohmann::json first = Play(1, kSwitchBothOff, 240);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["game"]["state"], "Ready") << "pressing the menu starts no game";
    EXPECT_EQ(first["sound"]["available"], false);
    EXPECT_EQ(first["vibration"]["enable"], false);

    // Opens the settings but presses no switch, so the values read below can only come from what
    // the first run stored.
    nlohmann::json second = Play(1, R"([{"frame": 60, "press": "UI/TitlePanel/Content/SettingsButton"}])", 120);
    EXPECT_EQ(second["sound"]["available"], false);
    EXPECT_EQ(second["vibration"]["enable"], false);
    // The stored integers are checked beside the live settings, so the test also pins the keys and
    // the 0 that stand for off.
    EXPECT_EQ(second["storedValues"]["IsAvailableAudio"]["int"], 0);
    EXPECT_EQ(second["storedValues"]["VibrationEnable"]["int"], 0);
}

TEST_F(SettingsRun, TheDebugSwitchAddsTheDebugPanel) {
    std::ofstream(folder / "script.json") << R"([{"frame": 60, "press": "UI/TitlePanel/Content/SettingsButton"},
      {"wait": "frames:40"}, {"press": "UI/SettingsPanel/Content/Card/DebugButton"}, {"wait": "frames:40"}])";
    // Both runs play the same script, so the flag is the only difference. Without it the script
    // still presses a debug button that is not there, and the run must nevertheless exit with 0.
    // Neither run names a data folder, so they share no saves.
    for (const bool debug : {false, true}) {
        ASSERT_EQ(Wattway(std::string("--headless ") + (debug ? "--ads development=1 " : "") + "--script " + (folder / "script.json").string() +
                          " --state " + (folder / "state.json").string()),
                  0)
            << errors;
        std::ifstream in(folder / "state.json");
        const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
        // Expected in both runs: it proves that the report lists the settings panel's buttons, so
        // a missing debug button below is a real absence and not an empty list.
        EXPECT_TRUE(HasButton(state, "UI/SettingsPanel/Content/Card/CloseButton"));
        EXPECT_EQ(HasButton(state, "UI/SettingsPanel/Content/Card/DebugButton"), debug);
        EXPECT_EQ(HasButton(state, "UI/DebugPanel/Content/Card/CloseButton"), debug);
    }
}

}  // namespace
