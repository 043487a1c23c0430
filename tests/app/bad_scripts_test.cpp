// A script that could never end or would overflow the stack is refused before the run: exit 2
// with the step named.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/game_run.h"

namespace {

using BadScripts = wattway_test::GameRunTest;

TEST_F(BadScripts, HostileScriptsAreExitTwoNamingTheStep) {
    struct Case {
        const char* what;
        std::string script;  // a file name when it starts with "/"
        const char* named;
    };
    // Steps are counted from 0, so the cases that put a good tap first expect "step 1"; this
    // checks that the message names the failing step and not just the first. Frame 1000000000000
    // is past the upper bound of 1000000, and the nested comment is closed properly, so its depth
    // alone is at fault.
    const Case cases[] = {
        {"a file with no end", "/dev/zero", "script: /dev/zero is larger than 4194304 bytes"},
        {"a step at frame 10^12", R"([{"tap": [1, 1]}, {"frame": 1000000000000, "tap": [1, 1]}])",
         "script step 1, field \"frame\": must be between 1 and 1000000"},
        {"a wait of 10^12 frames", R"([{"wait": "frames:1000000000000"}])", "script step 0, field \"wait\""},
        {"a stage age of 10^12 frames", R"([{"tap": [1, 1]}, {"wait": "stage:1000000000000"}])", "script step 1, field \"wait\": \"stage:N\" needs"},
        {"a stage age that is no number", R"([{"wait": "stage:-3"}])", "script step 0, field \"wait\": \"stage:N\" needs"},
        {"a step nested 100000 deep", "[{\"tap\": [1, 1]}, {\"comment\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"tap\": [1, 1]}]",
         "script step 1: nested deeper than 64 levels"},
        {"a stray byte", "[{\"tap\": [1, 1], \"comment\": \"\xff\"}]", "script: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = c.script;
        // An inline script is JSON and starts with '[', so a leading '/' can only mean a path.
        // Such a path goes to the game as it stands, and any other text is first written to
        // script.json.
        if (file.front() != '/') {
            file = (folder / "script.json").string();
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.script;
        }
        // Status 2 alone would not tell one refusal from another, so the error output must also
        // hold the case's own words.
        EXPECT_EQ(Wattway("--headless --data-dir " + (folder / "data").string() + " --script " + file), 2) << errors;
        EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
    }
}

}  // namespace
