// The runner and the stage check on the command line: `--level N` builds stage N and the state
// lists it; invalid stage data stops the run with exit status 3 and a line naming the file and
// the entry; `--check-content` checks and builds every stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

class Runner : public wattway_test::GameRunTest {
protected:
    // A copy of the game's content to spoil.
    fs::path CopyOfContent() {
        const fs::path copy = folder / "content";
        fs::copy(fs::path(WATTWAY_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
        return copy;
    }

};

TEST_F(Runner, TheStateListsTheDevicesPlugsAndSocketsOfTheLevelsStage) {
    const fs::path state = folder / "state.json";
    ASSERT_EQ(Wattway("--headless --level 8 --frames 5 --state " + state.string()), 0) << errors;
    const nlohmann::json stage = nlohmann::json::parse(std::ifstream(state))["stage"];
    EXPECT_EQ(stage["id"], "default_08");
    ASSERT_EQ(stage["devices"].size(), 2u);
    EXPECT_EQ(stage["devices"][0]["kind"], "NoBatteryPhone");
    EXPECT_EQ(stage["devices"][1]["kind"], "Television");
    // The phone starts in the extension, which has no power yet.
    EXPECT_EQ(stage["plugs"][0]["socket"], 0);
    EXPECT_EQ(stage["devices"][0]["powered"], false);
    EXPECT_EQ(stage["sockets"][0]["kind"], "ExtensionPlugSocket");
    EXPECT_EQ(stage["sockets"][0]["occupant"], 0);
    EXPECT_EQ(stage["sockets"][0]["charged"], false);
    EXPECT_EQ(stage["sockets"].size(), 3u);
    // The extension's own plug comes after the devices' plugs, free.
    ASSERT_EQ(stage["plugs"].size(), 3u);
    EXPECT_EQ(stage["plugs"][1]["device"], 1);
    EXPECT_EQ(stage["devices"][1]["plug"], 1);
    EXPECT_EQ(stage["plugs"][2]["extensionOf"], 0);
    EXPECT_FALSE(stage["plugs"][2].contains("device"));
    EXPECT_EQ(stage["plugs"][2]["socket"], nullptr);
    for (const auto& plug : stage["plugs"]) EXPECT_EQ(plug["visible"], true);
}

TEST_F(Runner, InvalidStageDataStopsTheRunWithStatusThree) {
    const fs::path content = CopyOfContent();
    std::ofstream(content / "stages" / "stages" / "default_03.json", std::ios::trunc)
        << R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0, 0, 0], "Plug": "Plug", "PlugPos": [1, 0, 0], "RopeLength": -2}]})";
    EXPECT_EQ(Wattway("--headless --frames 1 --content " + content.string()), 3);
    EXPECT_NE(errors.find("stages/default_03.json: objectData[0].RopeLength: must be greater than 0"), std::string::npos) << errors;
    EXPECT_EQ(Wattway("--check-content --content " + content.string()), 3);
    EXPECT_NE(errors.find("stages/default_03.json: objectData[0].RopeLength"), std::string::npos) << errors;
}

TEST_F(Runner, TheStageCheckRefusesABrokenWordTableNamingTheEntry) {
    const fs::path content = CopyOfContent();
    const fs::path table = content / "strings" / "language_table.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(table));
    doc["words"][3]["Japanese"] = 5;
    std::ofstream(table) << doc.dump(2);
    EXPECT_EQ(Wattway("--check-content --content " + content.string()), 3);
    EXPECT_NE(errors.find("language_table.json: entry 3 (Skip): \"Japanese\" must be a text"), std::string::npos) << errors;
}

TEST_F(Runner, TheStageCheckPassesTheGamesOwnContent) {
    ASSERT_EQ(Wattway("--check-content"), 0) << errors;
    EXPECT_NE(output.find("all sound"), std::string::npos) << output;
}

}  // namespace
