// `wattway --solve`: the script it prints clears the stage when the runner plays it, and a stage
// that cannot be cleared is reported with a failing exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

class Solver : public wattway_test::GameRunTest {
protected:
    // Solves one level and plays the script it printed; returns the state at the end.
    nlohmann::json SolveAndPlay(int level, std::string& summary) {
        // The script alone on standard output, the summary on standard error: a pipe replays it.
        EXPECT_EQ(Wattway("--solve --level " + std::to_string(level)), 0) << output << errors;
        summary = errors.substr(0, errors.find('\n'));
        const fs::path script = folder / "script.json";
        std::ofstream(script) << output;
        const fs::path state = folder / "state.json";
        EXPECT_EQ(Wattway("--headless --level " + std::to_string(level) + " --script " + script.string() + " --state " + state.string()), 0) << errors;
        return nlohmann::json::parse(std::ifstream(state));
    }

    // Solves levels first..last one by one and plays their scripts one after another from `first`
    // in one save folder; the state at the end.
    nlohmann::json SolveAndPlayInTurn(int first, int last) {
        std::string all;
        for (int level = first; level <= last; ++level) {
            EXPECT_EQ(Wattway("--solve --level " + std::to_string(level)), 0) << errors;
            nlohmann::json steps = nlohmann::json::parse(output, nullptr, false);
            if (!steps.is_array()) return nlohmann::json();
            if (!all.empty()) all.pop_back();  // the closing bracket
            for (const auto& step : steps) all += (all.empty() ? "[" : ",") + step.dump();
            all += "]";
        }
        const fs::path script = folder / "levels.json";
        std::ofstream(script) << all;
        const fs::path state = folder / "state.json";
        EXPECT_EQ(Wattway("--headless --level " + std::to_string(first) + " --data-dir " + (folder / "data").string() + " --script " + script.string() +
                          " --state " + state.string()),
                  0)
            << errors;
        return nlohmann::json::parse(std::ifstream(state), nullptr, false);
    }
};

TEST_F(Solver, TheFirstStageTakesOneDragAndItsScriptClearsIt) {
    std::string summary;
    const nlohmann::json state = SolveAndPlay(1, summary);
    EXPECT_EQ(summary, "level 1 (default_01): solved in 1 move (2 plays)");
    // The script ends once the next stage waits on its title.
    EXPECT_EQ(state["game"]["state"], "Ready");
    EXPECT_EQ(state["levels"]["CurrentLevel"], 2);
}

TEST_F(Solver, AGeneratorStageIsSolvedByPluggingInAndCranking) {
    std::string summary;
    const nlohmann::json state = SolveAndPlay(15, summary);
    EXPECT_NE(summary.find("(power_03): solved in 2 moves"), std::string::npos) << summary;
    const nlohmann::json script = nlohmann::json::parse(Read(folder / "script.json"));
    bool cranked = false;
    for (const auto& step : script) cranked = cranked || step.contains("hold");
    EXPECT_TRUE(cranked);
    EXPECT_EQ(state["levels"]["CurrentLevel"], 16);
}

TEST_F(Solver, ScriptsPlayedOneAfterAnotherPassTheStageClearScreenAndGoOnToTheNextLevel) {
    // The first level, then the second, with the stage-clear interstitial in between.
    const nlohmann::json s = SolveAndPlayInTurn(1, 6);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["levels"]["CurrentLevel"], 7);
    EXPECT_EQ(s["game"]["state"], "Ready");
    // The next button paid the level's base coins: 45 to 59.
    const int coins = s["storedValues"]["CoinNum"]["int"];
    EXPECT_GE(coins, 45);
    EXPECT_LE(coins, 59);
    for (const auto& line : s["log"]) EXPECT_NE(line["level"], "warning") << line["text"];
}

TEST_F(Solver, AMachineThatRunsFromTheBuildMeetsTheMovesAfterAPanAsInTheFreshRun) {
    // Level 31's mini car drives from the moment its stage is built, so its solution holds only at
    // the stage age it was found at; after level 30 the stage comes in by the camera's pan.
    const nlohmann::json s = SolveAndPlayInTurn(30, 31);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["levels"]["CurrentLevel"], 32);
    EXPECT_EQ(s["game"]["state"], "Ready");
}

TEST_F(Solver, AStageWhoseOnlyOutletIsGuardedByAMouseIsUnsolvable) {
    const fs::path content = folder / "content";
    fs::copy(fs::path(WATTWAY_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const nlohmann::json stage = {
        {"memo", "Nothing but a mouse outlet."},
        {"objectData", {{{"NoBatteryObject", "Phone"}, {"ObjectPos", {-3, 0, -3}}, {"Plug", "Plug"}, {"PlugPos", {0, 0.5, -4}}, {"RopeLength", 15}}}},
        {"socketData", {{{"Socket", "MouseOutlet"}, {"Pos", {0, 0, 5.2}}}}},
    };
    std::ofstream(content / "stages" / "stages" / "trap_only.json") << stage.dump(2);
    std::ofstream(content / "stages" / "packs" / "trap_pack.json") << nlohmann::json{{"Stages", {"trap_only"}}}.dump(2);
    // A pattern holds at least five stages: the trap first, then the first level's.
    std::ofstream(content / "stages" / "patterns" / "default.json") << nlohmann::json{{"ID", "Default"}, {"Packs", {"trap_pack", "default_level1"}}}.dump(2);
    EXPECT_EQ(Wattway("--solve --level 1 --content " + content.string()), 1) << errors;
    EXPECT_NE(errors.find("level 1 (trap_only): unsolvable"), std::string::npos) << errors;
    EXPECT_EQ(output, "");
}

}  // namespace
