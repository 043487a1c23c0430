// A headless run that plays three levels leaves its events in the save folder's analytics store,
// --analytics-report shows them, and a second run in the same folder adds to them without sending
// the once-only events again.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/platform/analytics_store.h"
#include "tests/support/game_run.h"

namespace wattway_test {
namespace {

class AnalyticsReportRun : public GameRunTest {
protected:
    int PlayThreeLevels(const std::string& now) {
        return Wattway("--headless --level 1 --now " + now + " --data-dir " + (folder / "data").string() + " --script " +
                       std::string(WATTWAY_SOURCE_DIR) + "/tests/game/framework/user/three_levels.json");
    }
    // The count the report gives for an event of a backend (0 when it lists none).
    int Reported(const std::string& backend, const std::string& event) const {
        std::istringstream lines(output);
        std::string line, current;
        const std::regex backendLine("^  (\\S+)$"), eventLine("^    (\\S+) +([0-9]+)$");
        std::smatch m;
        while (std::getline(lines, line)) {
            if (line.starts_with("Last ")) break;
            if (std::regex_match(line, m, backendLine)) current = m[1];
            if (current == backend && std::regex_match(line, m, eventLine) && m[1] == event) return std::stoi(m[2]);
        }
        return 0;
    }
};

TEST_F(AnalyticsReportRun, TwoRunsInOneFolderAddUpWithoutRepeatingOnceOnlyEvents) {
    ASSERT_EQ(PlayThreeLevels("2026-01-01T10:00:00"), 0) << errors;
    ASSERT_EQ(Wattway("--analytics-report --data-dir " + (folder / "data").string()), 0) << errors;
    EXPECT_NE(output.find("events recorded in 1 runs"), std::string::npos) << output;
    EXPECT_EQ(Reported("cloud", "stage_start"), 3) << output;
    EXPECT_EQ(Reported("cloud", "stage_first_start"), 3);
    EXPECT_EQ(Reported("cloud", "stage_first_end"), 3);
    EXPECT_EQ(Reported("social", "level_achieved"), 3);
    EXPECT_EQ(Reported("attribution", "sc001"), 1);
    EXPECT_EQ(Reported("attribution", "da001"), 0) << "the day of install";
    EXPECT_NE(output.find("frame "), std::string::npos);

    // The next day, the same three levels again.
    ASSERT_EQ(PlayThreeLevels("2026-01-02T10:00:00"), 0) << errors;
    ASSERT_EQ(Wattway("--analytics-report --data-dir " + (folder / "data").string()), 0) << errors;
    EXPECT_NE(output.find("events recorded in 2 runs"), std::string::npos) << output;
    EXPECT_EQ(Reported("cloud", "stage_start"), 6) << output;
    EXPECT_EQ(Reported("cloud", "stage_first_start"), 3) << "once per stage";
    EXPECT_EQ(Reported("cloud", "stage_first_end"), 3);
    EXPECT_EQ(Reported("attribution", "sc001"), 1) << "once per installation";
    EXPECT_EQ(Reported("attribution", "da001"), 1);

    EXPECT_EQ(Wattway("--analytics-report --data-dir " + (folder / "nothing").string()), 1);
    EXPECT_NE(errors.find("no analytics store"), std::string::npos);
}

}  // namespace
}  // namespace wattway_test
