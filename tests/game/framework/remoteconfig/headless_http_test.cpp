// A headless run against a live configuration server: an answer that comes within the time-out
// lands on the same frame whatever the machine's speed, so repeated runs end in the same state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/loopback_server.h"
#include "tests/support/game_run.h"

namespace {

class HeadlessHttp : public wattway_test::GameRunTest {};

TEST_F(HeadlessHttp, ASlowServersAnswerIsWaitedForAndEveryRunEndsTheSame) {
    wattway_test::LoopbackServer server;
    // Slower than the 240 frames take to run, well inside the 30 s time-out.
    server.SetReply({200, R"({"stage_pattern_id": "Test"})", 400});
    nlohmann::json first;
    for (int run = 0; run < 2; ++run) {
        const auto state = folder / ("state" + std::to_string(run) + ".json");
        const auto data = folder / ("data" + std::to_string(run));
        ASSERT_EQ(Wattway("--headless --frames 240 --remote-config " + server.Url() + " --data-dir " + data.string() + " --state " +
                          state.string()),
                  0)
            << errors;
        nlohmann::json s = nlohmann::json::parse(Read(state));
        EXPECT_EQ(s["stage"]["pattern"], "Test") << "the answer was not applied";
        s.erase("dataDir");
        if (run == 0) {
            first = s;
        } else {
            EXPECT_EQ(s, first);
        }
    }
    EXPECT_EQ(server.Requests(), 2);
}

}  // namespace
