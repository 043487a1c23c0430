// Where a run keeps its saves: a headless run without --data-dir saves to a folder of its own that
// goes with it, and one given a folder leaves its saves there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

class DataFolder : public wattway_test::GameRunTest {
protected:
    fs::path DataDirOfRun(const std::string& extra) {
        const fs::path state = folder / "state.json";
        EXPECT_EQ(Wattway("--headless --frames 3 --state " + state.string() + extra), 0) << errors;
        const nlohmann::json report = nlohmann::json::parse(Read(state), nullptr, false);
        return report.is_discarded() ? fs::path() : fs::path(report["dataDir"].get<std::string>());
    }
};

TEST_F(DataFolder, AHeadlessRunsOwnFolderGoesWithItAndAGivenOneStays) {
    const fs::path own = DataDirOfRun("");
    ASSERT_FALSE(own.empty());
    EXPECT_FALSE(fs::exists(own)) << "a run without --data-dir left " << own;

    const fs::path given = folder / "saves";
    EXPECT_EQ(DataDirOfRun(" --data-dir " + given.string()), given);
    EXPECT_TRUE(fs::exists(given));
    EXPECT_FALSE(fs::is_empty(given)) << "the saves were not kept";
}

}  // namespace
