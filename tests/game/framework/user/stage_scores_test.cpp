// Stage scores: the enciphered score files (and those of earlier builds, in the clear), the meta
// store, the counters in the user data and the stage events sent for each attempt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/framework/user/stage_score_manager.h"
#include "game/framework/user/user_data_manager.h"
#include "game/persistence/data_path.h"
#include "game/persistence/object_storage.h"
#include "tests/game/framework/analytics/analytics_run.h"

namespace wattway_test {
namespace {

namespace user = VedazEvarav::User;

// Scores live in files under the folder and the user data in a string of the fixture. Both outlast
// Restart, which replaces the managers that read them.
class StageScores : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side out of each other's files.
        // Anything left under the same name is removed before use.
        folder = std::filesystem::temp_directory_path() /
                 ("wattway-scores-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        run = std::make_unique<AnalyticsRun>();
        // Has to be set before the manager is activated. The two steps that follow leave the cloud
        // backend ready for the first event.
        run->Services().cloudReadyAfterFrames = 1;
        an::AnalyticsManager::Instance().Activate(true);
        run->Step(2);
        Restart();
    }
    void TearDown() override {
        user::StageScoreManager::ResetDefaultForTests();
        user::UserDataManager::ResetForTests();
        run.reset();
        std::filesystem::remove_all(folder);
    }
    // A new run over the same files and user data.
    void Restart() {
        // A new repository has nothing in memory, so scores must come from the files again. The
        // user data needs its record store before Init, or Init would not find the saved record.
        user::StageScoreManager::SetDefaultRepository(std::make_shared<user::KeyValueScoreStoreRepository>(folder));
        user::UserDataManager::ResetForTests();
        // The key is ignored because the test keeps a single record. Erasing does nothing, so the
        // record stays as last saved.
        user::UserDataManager::Instance().SetRecordStore(
            {[this](std::string_view) { return record; }, [this](std::string_view, const std::string& t) { record = t; }, [](std::string_view) {}, {}});
        user::UserDataManager::Instance().Init();
    }
    user::StageScoreManager& Scores() { return user::StageScoreManager::Default(); }
    std::vector<std::string> CloudEvents() const { return run->Names("cloud"); }
    // The store's file deciphered.
    nlohmann::json FileOf(const std::string& name) const {
        // Goes through the game's own storage class, so the test needs no knowledge of the cipher.
        // A file that cannot be loaded gives a null value.
        VedazEvarav::Storages::FixedDataPath path(folder);
        VedazEvarav::Storages::ObjectStorage storage("ObjectStorage", &path);
        return storage.LoadJson(name).value_or(nlohmann::json());
    }
    // The bytes as they lie on disk. A missing file gives an empty string, so callers that search
    // for plain words must first check that it is not empty.
    std::string RawFile(const std::string& name) const {
        std::ifstream in(folder / "ObjectStorage" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteRawFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(folder / "ObjectStorage");
        std::ofstream(folder / "ObjectStorage" / name, std::ios::binary) << text;
    }

    std::filesystem::path folder;
    std::optional<std::string> record;
    std::unique_ptr<AnalyticsRun> run;
};

TEST_F(StageScores, AFailedAttemptIsCountedAndReported) {
    Scores().StartStage(5);
    Scores().Fail(5);
    const auto set = Scores().GetScoreSet(5);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->playCount, 1);
    EXPECT_EQ(set->clearCount, 0);
    EXPECT_EQ(set->AverageScore(), 0.0) << "a stage never cleared averages 0";
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalGames(), 1);
    EXPECT_EQ(CloudEvents(), (std::vector<std::string>{"stage_first_start", "stage_start", "stage_end"}));
    // Row 2 is the stage_end event, and 0 is its value for a failed attempt. In row 0 the stage
    // goes out with its mode and is padded to six digits.
    EXPECT_EQ(run->Rows("cloud")[2].parameters[1]["value"], 0);
    EXPECT_EQ(run->Rows("cloud")[0].parameters[0]["value"], "Normal:000005");

    // A start followed by its failure made one play above, so the failure did not add a second.
    // Without a start the failure adds the play itself, from 1 to 2.
    Scores().Fail(5);  // never started: still a play
    EXPECT_EQ(Scores().GetScoreSet(5)->playCount, 2);
}

TEST_F(StageScores, TheFirstClearCarriesTheFailuresBeforeIt) {
    for (int i = 0; i < 2; ++i) {
        Scores().StartStage(3);
        Scores().Fail(3);
    }
    Scores().StartStage(3);
    // The result tells whether the best score was beaten, not whether the clear counted. A first
    // clear with 0 gives false, yet the cleared games below still rise to 1.
    EXPECT_FALSE(Scores().Success(3, std::int64_t{0}, 0)) << "0 is not better than 0";
    const auto rows = run->Rows("cloud");
    const auto firstEnd = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.name == "stage_first_end"; });
    // Must stop the test on failure, because the iterator is used on the next line.
    ASSERT_NE(firstEnd, rows.end());
    EXPECT_EQ(firstEnd->parameters[1], (nlohmann::json{{"name", "failure_count"}, {"type", "int"}, {"value", 2}}));
    EXPECT_EQ(rows.back().name, "post_score");
    EXPECT_EQ(user::UserDataManager::Instance().GetTotalClearedGames(), 1);
    EXPECT_EQ(run->Names("attribution"), std::vector<std::string>{"sc001"}) << "the first cleared stage of the installation";
}

TEST_F(StageScores, FilesHoldAHundredStagesEachAndTheMaximumNeverDrops) {
    // Stages 99 and 100 sit on either side of a file boundary. Clearing 12 last moves the last
    // cleared stage to 12 but leaves the maximum at 100.
    Scores().Success(99, 0, 0);
    Scores().Success(100, 0, 0);
    Scores().Success(12, 0, 0);
    EXPECT_EQ(Scores().MaxClearStageID(), 100);
    EXPECT_EQ(Scores().LastClearStageID(), 12);
    // Keys come out sorted and not in the order of clearing, where 99 came before 12.
    EXPECT_EQ(FileOf("Normal.Normal.Til0")["keys"], (nlohmann::json{"12", "99"}));
    EXPECT_EQ(FileOf("Normal.Normal.Til100")["keys"], (nlohmann::json{"100"}));
    for (const char* name : {"Normal.Normal.Til0", "Normal.MetaData"}) {
        const std::string raw = RawFile(name);
        EXPECT_FALSE(raw.empty()) << name;
        for (const char* plain : {"keys", "clearCount", "MaxClearStageID", "99"}) EXPECT_EQ(raw.find(plain), std::string::npos) << name << " holds " << plain;
    }
    Restart();
    EXPECT_EQ(Scores().MaxClearStageID(), 100);
    EXPECT_EQ(Scores().GetScoreSet(99)->clearCount, 1);
}

// Earlier builds wrote the same files in the clear: read once, enciphered in place, kept after.
TEST_F(StageScores, APlainFileOfAnEarlierBuildIsEncipheredInPlace) {
    // In the plain form keys and values are two arrays matched by position, and each value is
    // itself JSON text held in a string.
    user::ScoreSet old;
    old.playCount = 7;
    old.clearCount = 2;
    old.bestScore = 40;
    WriteRawFile("Normal.Normal.Til0", nlohmann::json{{"keys", {"4"}}, {"values", {old.ToJson()}}}.dump());
    WriteRawFile("Normal.MetaData", R"({"keys": ["MaxClearStageID"], "values": ["4"]})");
    // SetUp already opened a repository before these files were written, so a new one is needed to
    // read them.
    Restart();
    ASSERT_TRUE(Scores().GetScoreSet(4));
    EXPECT_EQ(Scores().GetScoreSet(4)->playCount, 7);
    EXPECT_EQ(Scores().MaxClearStageID(), 4);
    // A discarded parse means that the bytes are no longer JSON, so reading the scores was enough
    // to rewrite the file.
    EXPECT_TRUE(nlohmann::json::parse(RawFile("Normal.Normal.Til0"), nullptr, false).is_discarded()) << "still in the clear";
    // Starting alone saves the play, 7 + 1 = 8, without waiting for the attempt to end. The best
    // score of 40 has to survive that rewrite.
    Scores().StartStage(4);
    Restart();
    EXPECT_EQ(Scores().GetScoreSet(4)->playCount, 8);
    EXPECT_EQ(Scores().GetScoreSet(4)->bestScore, 40);
    // The plain form must not be mistaken for damage, which would have left a file with broken in
    // its name.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "ObjectStorage")) {
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
    }
}

// A file that is neither an enciphered store nor a plain one is moved aside, as it stands, and
// its stages start afresh.
TEST_F(StageScores, ADamagedFileIsMovedAsideAndItsStagesStartAfresh) {
    engine::Log::SetEchoToStderr(false);
    // Three kinds of damage: valid JSON with two keys but one value, bytes that are not JSON, and
    // an empty file.
    for (const std::string& damaged : {std::string(R"({"keys": ["1", "2"], "values": ["x"]})"), std::string("\x01garbage"), std::string()}) {
        // Emptied for each case, so the file moved aside is numbered 1 every time. The log is
        // cleared too, or the message of an earlier case would satisfy the check.
        std::filesystem::remove_all(folder / "ObjectStorage");
        WriteRawFile("Normal.Normal.Til0", damaged);
        engine::Log::ClearCapture();
        Restart();
        EXPECT_FALSE(Scores().GetScoreSet(1)) << damaged;
        EXPECT_TRUE(engine::Log::Contains("moved the unusable file aside")) << damaged;
        std::ifstream aside(folder / "ObjectStorage" / "Normal.Normal.Til0.broken-1", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
        // Shows that a new file can be written under the old name and read back after the damaged
        // one has gone.
        Scores().Success(1, 5, 0);
        Restart();
        EXPECT_EQ(Scores().GetScoreSet(1)->bestScore, 5) << damaged;
    }
}

TEST_F(StageScores, TheTenthFinishedAttemptSendsPlay10TimesOnce) {
    // Even turns clear and odd turns fail. The tenth finish is turn 9, a failure, so failures have
    // to count towards the ten, and the eleventh attempt shows that the event is not repeated.
    for (int i = 0; i < 11; ++i) {
        Scores().StartStage(1);
        if (i % 2) {
            Scores().Fail(1);
        } else {
            Scores().Success(1, 0, 0);
        }
    }
    const auto names = CloudEvents();
    EXPECT_EQ(std::count(names.begin(), names.end(), "play_10_times"), 1);
    // Clears are counted even on the same stage: the first is turn 0 and the fifth is turn 8, one
    // turn before the tenth finish, which gives this order.
    EXPECT_EQ(run->Names("attribution"), (std::vector<std::string>{"sc001", "sc005", "pl010"}));
}

}  // namespace
}  // namespace wattway_test
