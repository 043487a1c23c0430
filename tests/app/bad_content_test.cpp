// Content that cannot be used stops the run before anything is built: exit 3 with the file and
// the entry on stderr, never a signal, for the game and for --check-content alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using wattway_test::GameRunTest;

class BadContent : public GameRunTest {
protected:
    // Each call starts from an untouched copy. The old one is removed first, because fs::copy
    // fails on files that already exist and a stray link from an earlier case would remain. The
    // content in the source tree is only read.
    fs::path CopyOfContent() {
        const fs::path copy = folder / "content";
        fs::remove_all(copy);
        fs::copy(fs::path(WATTWAY_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
        return copy;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game is started.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
};

// Builds a stage of `count` identical devices at one position. The comma goes before each entry
// but the first, which keeps the JSON valid for one entry or none.
std::string Devices(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += std::string(i ? ", " : "") + R"({"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5})";
    }
    return R"({"objectData": [)" + list + "]}";
}

TEST_F(BadContent, EachIsExitThreeNamingTheFileAndTheEntry) {
    struct Case {
        const char* what;
        // Receives the content's "stages" folder; the stage files lie in a second "stages" folder
        // inside it, and the expected messages name them relative to the outer one.
        std::function<void(const fs::path& stages)> spoil;
        const char* named;  // on stderr
    };
    // Each case fails at a different step. 1e400 is beyond a double (about 1.8e308), so parsing
    // itself fails. The 100000 brackets are balanced, so only the depth limit can refuse them.
    // 3.4e38 parses as a number and is stopped by the range check. The link points to itself and
    // cannot be opened.
    const Case cases[] = {
        {"a number past a double", [](const fs::path& s) { Write(s / "stages" / "default_03.json", R"({"CameraDistanceZ": 1e400})"); },
         "stages/default_03.json: is not valid JSON: number overflow"},
        {"nesting 100000 deep",
         [](const fs::path& s) { Write(s / "stages" / "default_03.json", "{\"memo\": " + std::string(100000, '[') + std::string(100000, ']') + "}"); },
         "stages/default_03.json: is nested deeper than 64 levels"},
        {"a rope past a float's reach",
         [](const fs::path& s) {
             Write(s / "stages" / "default_03.json",
                   R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 3.4e38}]})");
         },
         "stages/default_03.json: objectData[0].RopeLength: must be greater than 0 and at most 100, not 3.4e+38"},
        {"a link loop in the stages folder", [](const fs::path& s) { fs::create_symlink("loop.json", s / "stages" / "loop.json"); },
         "stages/loop.json: cannot be read: Too many levels of symbolic links"},
        {"400 devices at one spot", [](const fs::path& s) { Write(s / "stages" / "default_03.json", Devices(400)); },
         "stages/default_03.json: objectData: holds 400 entries; a stage holds at most 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path content = CopyOfContent();
        c.spoil(content / "stages");
        // Both modes run on the same spoiled copy, so they must reach the same verdict. EXPECT
        // lets the second mode and the later cases run even after a failure.
        for (const char* mode : {"--headless --frames 1", "--check-content"}) {
            EXPECT_EQ(Wattway(std::string(mode) + " --data-dir " + (folder / "data").string() + " --content " + content.string()), 3) << mode << "\n" << errors;
            EXPECT_NE(errors.find(c.named), std::string::npos) << mode << "\n" << errors;
        }
    }
}

// Here the folder given on the command line is itself unusable, so the code is 2, as for other bad
// arguments, and not the 3 used for bad content.
TEST_F(BadContent, AContentFolderThatIsALinkLoopIsABadArgument) {
    fs::create_symlink("loop", folder / "loop");
    EXPECT_EQ(Wattway("--headless --frames 1 --content " + (folder / "loop").string()), 2) << errors;
    EXPECT_NE(errors.find("--content names no folder"), std::string::npos) << errors;
}

}  // namespace
