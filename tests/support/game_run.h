#pragma once
// A test that runs the game's own binary, as a player's machine or CI would: each test gets a
// fresh folder of its own (saves, scripts, the state and the output) that goes with the test.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace wattway_test {

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold slashes
        folder = std::filesystem::temp_directory_path() / ("wattway-run-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs `wattway <args>` with no display; its standard output lands in `output`, its errors in
    // `errors`. The exit status.
    int Wattway(const std::string& args) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(WATTWAY_BINARY) + " " + args + " >" +
                                    (folder / "out.txt").string() + " 2>" + (folder / "err.txt").string();
        const int status = WEXITSTATUS(std::system(command.c_str()));
        output = Read(folder / "out.txt");
        errors = Read(folder / "err.txt");
        return status;
    }

    // Plays `script` (a JSON list of steps) headless on `level` for `frames` frames, with saves in
    // this test's folder; the state at the end (discarded when the run wrote none).
    nlohmann::json Play(int level, const std::string& script, int frames) {
        std::ofstream(folder / "script.json") << script;
        EXPECT_EQ(Wattway("--headless --level " + std::to_string(level) + " --data-dir " + (folder / "data").string() + " --script " +
                          (folder / "script.json").string() + " --frames " + std::to_string(frames) + " --state " +
                          (folder / "state.json").string()),
                  0)
            << errors;
        std::ifstream in(folder / "state.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::string output, errors;
};

}  // namespace wattway_test
