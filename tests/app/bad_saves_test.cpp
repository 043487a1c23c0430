// Saves, the remote-configuration cache and remote answers that cannot be used never stop the
// game: it starts on its defaults with a line in the log, a bad save is moved aside, and the next
// start is clean. The state report is written whatever bytes the log lines and paths hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/game_run.h"

#include "tests/support/nested_json.h"

namespace {

namespace fs = std::filesystem;
using wattway_test::GameRunTest;

using wattway_test::Nested;

// Looks for `part` as a substring of each log line's text, so a case needs to quote only the
// telling words. The tests assert that the state is an object before they call this, because
// indexing a const JSON value of another kind by key throws.
bool LogHas(const nlohmann::json& state, const std::string& part) {
    for (const auto& line : state["log"]) {
        if (line["text"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
}

class BadSaves : public GameRunTest {
protected:
    // A short headless run on the test's save folder; the state it wrote.
    nlohmann::json Run(const std::string& extra = "") {
        const int status = Wattway("--headless --frames 5 --data-dir " + (folder / "data").string() + " --state " + (folder / "state.json").string() + " " + extra);
        EXPECT_EQ(status, 0) << errors;
        std::ifstream in(folder / "state.json");
        // With exceptions off, a missing or broken state file parses to a discarded value. That is
        // not an object, so the caller's ASSERT_TRUE(is_object()) reports it with the run's error
        // output instead of a throw ending the test.
        return nlohmann::json::parse(in, nullptr, false);
    }
    void Save(const std::string& name, const std::string& text) {
        // The tests delete the data folder before each case, and an ofstream does not create
        // missing folders.
        fs::create_directories(folder / "data");
        // Binary mode keeps stray bytes such as \xff as given. The temporary stream closes at the
        // end of the statement, so the file is complete before the game starts.
        std::ofstream(folder / "data" / name, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(BadSaves, AnUnusableSaveOrCacheIsMovedAsideAndTheNextStartIsClean) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        const char* logged;  // part of the line that says why
    };
    // Each text fails for one reason, and `logged` must name that reason. 1e400 is valid JSON
    // grammar but lies past the largest double, about 1.8e308; 100000 levels are far over the
    // limit of 64; the bytes \xff and \xfe never occur in UTF-8.
    const Case cases[] = {
        {"stored values with a number past a double", "prefs.json", R"({"CoinNum": {"int": 1e400}})", "number overflow"},
        {"stored values nested 100000 deep", "prefs.json", "{\"CoinNum\": " + Nested(100000) + "}", "nested deeper than 64 levels"},
        {"stored values with a stray byte", "prefs.json", "{\"CoinNum\": {\"string\": \"\xff\xfe\"}}", "not valid JSON"},
        {"cache with a number past a double", "remote_config_cache.json", R"({"source": "x", "active": {"ad_interval": 1e400}})", "number overflow"},
        {"cache nested 100000 deep", "remote_config_cache.json", "{\"source\": \"x\", \"active\": {\"a\": " + Nested(100000) + "}}",
         "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty folder: a file set aside by an earlier case could take
        // the name ending in .broken-1, and an earlier save could change the level.
        fs::remove_all(folder / "data");
        Save(c.file, c.text);
        const nlohmann::json first = Run();
        ASSERT_TRUE(first.is_object()) << "no state written; " << errors;
        // A strict dump throws on bytes that are not UTF-8, so the failure message replaces them.
        EXPECT_TRUE(LogHas(first, c.logged)) << first["log"].dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_TRUE(fs::exists(folder / "data" / (std::string(c.file) + ".broken-1")));
        EXPECT_EQ(first["levels"]["CurrentLevel"], 1);

        // Runs over the same folder without clearing it, so this start meets whatever the first
        // run left there.
        const nlohmann::json second = Run();
        ASSERT_TRUE(second.is_object()) << errors;
        EXPECT_FALSE(LogHas(second, "cannot be used") || LogHas(second, "unusable")) << second["log"].dump(1);
        // A second numbered copy would mean that this start had set a bad file aside again.
        EXPECT_FALSE(fs::exists(folder / "data" / (std::string(c.file) + ".broken-2")));
    }
}

TEST_F(BadSaves, AnUnusableRemoteAnswerKeepsTheDefaults) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"a number past a double", R"({"ad_interval": 1e400})", "number overflow"},
        {"nested 100000 deep", "{\"reengagement\": " + Nested(100000) + "}", "nested deeper than 64 levels"},
        {"a stray byte", "{\"stage_pattern_id\": \"\xff\"}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves no save or cached configuration from the case before, so the run has only its own
        // answer and the defaults to go by.
        fs::remove_all(folder / "data");
        std::ofstream(folder / "remote.json", std::ios::binary | std::ios::trunc) << c.text;
        const nlohmann::json state = Run("--remote-config " + (folder / "remote.json").string());
        ASSERT_TRUE(state.is_object()) << errors;
        EXPECT_TRUE(LogHas(state, c.logged));
        EXPECT_EQ(state["game"]["state"], "Ready") << state["game"];
    }
}

TEST_F(BadSaves, TheStateIsWrittenWhenThePathHoldsBytesThatAreNotUtf8) {
    const fs::path data = folder / "data\xff";
    ASSERT_EQ(Wattway("--headless --frames 2 --data-dir '" + data.string() + "' --state " + (folder / "state.json").string()), 0) << errors;
    std::ifstream in(folder / "state.json");
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    const std::string dir = state["dataDir"].get<std::string>();
    // The lone \xff becomes U+FFFD, which is three bytes in UTF-8, so the tail is 4 + 3 = 7 bytes.
    // Only the tail is compared because the folder before it belongs to this test run.
    EXPECT_EQ(dir.substr(dir.size() - 7), "data\xEF\xBF\xBD");
}

}  // namespace
