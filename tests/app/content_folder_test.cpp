// The game finds its content wherever it runs from: an installed game takes the content installed
// beside it, and any other build the content of the tree it was built from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

class ContentFolder : public wattway_test::GameRunTest {
protected:
    // Runs a copy of the game at `exe` from the root folder, with no content set by environment.
    int RunCheck(const fs::path& exe) {
        const std::string command = "cd / && env -u WATTWAY_CONTENT -u WATTWAY_SOURCE_DIR " + exe.string() + " --check-content >" +
                                    (folder / "out.txt").string() + " 2>" + (folder / "err.txt").string();
        const int status = WEXITSTATUS(std::system(command.c_str()));
        output = Read(folder / "out.txt");
        errors = Read(folder / "err.txt");
        return status;
    }
};

TEST_F(ContentFolder, AnInstalledGameReadsItsInstalledContentAndAnyOtherBuildItsSourceTrees) {
    const fs::path prefix = folder / "prefix";
    fs::create_directories(prefix / "bin");
    const fs::path exe = prefix / "bin" / "wattway";
    fs::copy_file(WATTWAY_BINARY, exe);
    // No content beside it: the tree it was built from.
    EXPECT_EQ(RunCheck(exe), 0) << errors;
    EXPECT_NE(output.find(std::string(WATTWAY_SOURCE_DIR) + "/content/stages"), std::string::npos) << output;

    // Installed content comes first; spoilt, the check says so.
    const fs::path installed = prefix / "share" / "wattway" / "content";
    fs::create_directories(installed.parent_path());
    fs::copy(fs::path(WATTWAY_SOURCE_DIR) / "content", installed, fs::copy_options::recursive);
    std::ofstream(installed / "stages" / "stages" / "default_01.json") << "{";
    EXPECT_EQ(RunCheck(exe), 3);
    EXPECT_NE(errors.find("default_01.json"), std::string::npos) << errors;
}

}  // namespace
