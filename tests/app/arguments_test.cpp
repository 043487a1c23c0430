/*
 * Checks the command line from two sides. The first tests call ParseArguments directly and look at
 * which alternative of the result comes back, the parsed options or an error with a message. The
 * HeadlessRunner tests start the game itself and check its exit code and the state file it writes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/arguments.h"
#include "tests/support/game_run.h"

namespace {

using app::Arguments;
using app::ParseArguments;
using app::ParseError;

// Mixes both spellings on purpose: "--level=3" carries its value after the equals sign, the others
// take the next argument.
TEST(Arguments, ReadsEveryOptionOfTheRunner) {
    auto parsed = ParseArguments({"--headless", "--seed", "42", "--level=3", "--lang", "zh-Hans", "--region", "JP", "--frames", "10",
                                  "--now", "2026-12-24T10:00:00", "--state", "out.json", "--data-dir", "/tmp/x", "--window", "1080x1920", "--unpaced",
                                  "--fps"});
    // Has to be an ASSERT: std::get on the wrong alternative would throw and hide the real
    // failure.
    ASSERT_TRUE(std::holds_alternative<Arguments>(parsed));
    const Arguments& a = std::get<Arguments>(parsed);
    EXPECT_TRUE(a.headless);
    EXPECT_EQ(a.seed, 42u);
    EXPECT_EQ(a.level, 3);
    EXPECT_EQ(a.language, "zh-Hans");
    EXPECT_EQ(a.region, "JP");
    EXPECT_EQ(a.frames, 10);
    // The time is read as UTC: midnight of that day is 1798070400, and ten hours add 36000.
    EXPECT_DOUBLE_EQ(*a.now, 1798106400.0);
    EXPECT_EQ(a.stateFile, "out.json");
    EXPECT_EQ(a.windowWidth, 1080);
    EXPECT_EQ(a.windowHeight, 1920);
    EXPECT_TRUE(a.unpaced);
    EXPECT_TRUE(a.fps);
}

TEST(Arguments, ErrorsNameTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // Several cases sit just past a limit: 0 and 1000001 on either side of the allowed levels, and
    // 2147483648, one more than a 32-bit int holds, which must be refused and not wrap round.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument: --bogus"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed expects"},
        {{"--level", "0"}, "--level expects"},
        {{"--level", "1000001"}, "--level expects an integer from 1 to 1000000"},
        {{"--level", "2147483648"}, "--level expects"},
        {{"--frames", "ten"}, "--frames expects"},
        {{"--lang", "fr"}, "--lang expects"},
        {{"--region", "JPN"}, "--region expects"},
        {{"--now", "2026-02-30T00:00:00"}, "--now expects"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--fps=yes"}, "--fps takes no value"},
        {{"--window", "1080"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "1080x"}, "--window expects"},
        {{"--window", "x1920"}, "--window expects"},
        {{"--window", "80x1920"}, "--window expects"},
        {{"--window", "1080x99999"}, "--window expects"},
        {{"--window", "1080x1920x3"}, "--window expects"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseArguments(c.args);
        ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << c.args[0];
        // Looks for a fragment, so the rest of the message may be reworded freely.
        EXPECT_NE(std::get<ParseError>(parsed).message.find(c.fragment), std::string::npos) << std::get<ParseError>(parsed).message;
    }
}

using HeadlessRunner = wattway_test::GameRunTest;

TEST_F(HeadlessRunner, StepsFramesAndWritesTheState) {
    const std::string state = (folder / "state.json").string();
    ASSERT_EQ(Wattway("--headless --frames 120 --now 2026-12-24T10:00:00 --state " + state), 0) << errors;
    std::ifstream in(state);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["frame"], 120);
    // 120 frames make 2 seconds, so a headless frame is a fixed 1/60 s. The wall clock moves on by
    // the same 2 seconds from --now.
    EXPECT_NEAR(json["unscaledTime"].get<double>(), 2.0, 1e-9);
    EXPECT_EQ(json["wallClock"], "2026-12-24T10:00:02");
    EXPECT_TRUE(json["log"].is_array());
}

// A known option with a bad value and an unknown option both end in the same exit code.
TEST_F(HeadlessRunner, BadArgumentExitsWithTwo) {
    EXPECT_EQ(Wattway("--headless --frames -3"), 2);
    EXPECT_EQ(Wattway("--nonsense"), 2);
}

}  // namespace
