// The local analytics store on disk, and the wall clock's local time it stamps rows with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/analytics_store.h"
#include "engine/platform/wall_clock.h"

namespace {

class AnalyticsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The process id and test name make the folder unique, so tests running side by side do
        // not share a store.
        folder = std::filesystem::temp_directory_path() / ("wattway-store-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left, and does not create the folder. One test below
        // relies on its absence.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

engine::AnalyticsRow Row(const std::string& backend, const std::string& name, std::int64_t frame) {
    engine::AnalyticsRow row;
    row.backend = backend;
    row.name = name;
    row.frame = frame;
    // The quote in this text would end an SQL string if it were pasted into a statement, so
    // reading it back unchanged shows that values are kept apart from the SQL.
    row.parameters = nlohmann::json::array({{{"name", "id"}, {"type", "text"}, {"value", "Robert'); DROP TABLE events;--"}}});
    row.value = 1.5;
    row.localTime = "2026-01-01T00:00:00+00:00";
    return row;
}

TEST_F(AnalyticsStoreTest, KeepsRowsAcrossRunsAndCountsThem) {
    {
        // The braces close this store before the next one opens the same folder. Each opening for
        // writing counts as a new run, so the third row belongs to run 2.
        engine::AnalyticsStore store(folder);
        ASSERT_TRUE(store.Append(Row("cloud", "stage_start", 3)));
        ASSERT_TRUE(store.Append(Row("cloud", "stage_end", 9)));
    }
    {
        engine::AnalyticsStore store(folder);
        ASSERT_TRUE(store.Append(Row("social", "stage_start", 4)));
    }
    std::string error;
    auto read = engine::AnalyticsStore::OpenForReading(folder, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->RowCount(), 3);
    EXPECT_EQ(read->RunCount(), 2);
    const auto counts = read->CountsByBackendAndEvent();
    ASSERT_EQ(counts.size(), 3u);
    // Counts are sorted by name within a backend, not by time: stage_end was appended after
    // stage_start but comes first.
    EXPECT_EQ(counts[0].backend + "/" + counts[0].name, "cloud/stage_end");
    const auto last = read->LastRows(2);
    // The newest two of the three rows, older one first: stage_end from run 1, then the social row
    // from run 2.
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].name, "stage_end");
    EXPECT_EQ(last[1].run, 2);
    EXPECT_EQ(last[1].parameters, Row("", "", 0).parameters) << "values are stored as they are, never run as SQL";
    EXPECT_EQ(last[1].value, 1.5);
}

TEST_F(AnalyticsStoreTest, AFileThatIsNoStoreIsMovedAsideAndANewOneStarts) {
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store looks at it.
    std::ofstream(folder / engine::AnalyticsStore::kFileName) << "not a database, just some text that is long enough to be looked at";
    std::string error;
    // Opening for reading reports the problem and leaves the file where it is; moving it aside is
    // left to the writing store below.
    EXPECT_FALSE(engine::AnalyticsStore::OpenForReading(folder, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);

    engine::AnalyticsStore store(folder);
    EXPECT_TRUE(store.Append(Row("cloud", "stage_start", 1)));
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.sqlite3.unreadable"));
    // The replacement starts empty, so the row just appended is the only one.
    EXPECT_EQ(store.RowCount(), 1);
}

TEST_F(AnalyticsStoreTest, ReadingAFolderWithoutAStoreMakesNothing) {
    std::string error;
    EXPECT_FALSE(engine::AnalyticsStore::OpenForReading(folder, error));
    EXPECT_NE(error.find("no analytics store"), std::string::npos);
    // The folder itself must not appear either, so looking for a store leaves no trace on disk.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(WallClockLocalTime, HeadlessTakesTheZoneFromTzAndUtcWithout) {
    const char* saved = std::getenv("TZ");
    // Copied because the calls that change TZ below may invalidate the pointer from getenv.
    // Afterwards that pointer is only compared with null.
    const std::string savedText = saved ? saved : "";
    const double noonUtc = 1767268800.0;  // 2026-01-01T12:00:00Z
    ::unsetenv("TZ");
    EXPECT_EQ(engine::FormatLocalDateTime(engine::ToLocal(noonUtc, engine::LocalZone::TzOrUtc)), "2026-01-01T12:00:00+00:00");
    ::setenv("TZ", "Asia/Tokyo", 1);
    // Tokyo is 9 hours ahead, so 12:00 UTC reads 21:00 there. New York in January is 5 hours
    // behind and reads 07:00.
    EXPECT_EQ(engine::FormatLocalDateTime(engine::ToLocal(noonUtc, engine::LocalZone::TzOrUtc)), "2026-01-01T21:00:00+09:00");
    ::setenv("TZ", "America/New_York", 1);
    EXPECT_EQ(engine::FormatLocalDateTime(engine::ToLocal(noonUtc, engine::LocalZone::System)), "2026-01-01T07:00:00-05:00");
    // TZ belongs to the whole process, so it is put back for later tests. A variable that was
    // unset is removed again, not set to an empty text.
    if (saved) {
        ::setenv("TZ", savedText.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
}

}  // namespace
