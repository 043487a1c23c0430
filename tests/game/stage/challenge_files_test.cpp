// Challenge files: a sound one loads with its stages in order and the challenges by ID; a bad one
// stops the whole load with an error naming the file and the entry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/stage/stage_file_loader.h"
#include "stage_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder on disk with a small but complete set of stage content, so that a
// test adds nothing but challenge files and a load error can be put down to them.
class ChallengeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process ID and test name together keep test processes running side by side out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("wattway-challenge-files-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process ID may have left; a stray challenge file
        // would be loaded along with the test's own.
        fs::remove_all(folder);
        // An ofstream creates a file but not its folder, so the folders have to exist before the
        // first Write.
        for (const char* sub : {"stages", "packs", "patterns", "challenges"}) fs::create_directories(folder / sub);
        const char* stage = R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0, 0, -3], "Plug": "Plug", "PlugPos": [2, 0.5, -3], "RopeLength": 12}],
                               "socketData": [{"Socket": "WallOutlet", "Pos": [3, 0, 5]}]})";
        // The five stages have the same content and differ in file name alone, which gives the IDs
        // s1 to s5 that packs and challenges refer to.
        for (int i = 1; i <= 5; ++i) Write("stages/s" + std::to_string(i) + ".json", stage);
        Write("packs/p.json", R"({"Stages": ["s1", "s2", "s3", "s4", "s5"]})");
        Write("patterns/a.json", R"({"ID": "A", "Packs": ["p"]})");
        Write("stage_generator.json", R"({"stagePatterns": ["A"]})");
    }
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load. An existing file is replaced.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(folder / relative, std::ios::binary | std::ios::trunc) << text; }
    StageLoadResult Load() { return LoadStageContent(folder, catalog); }

    fs::path folder;
    StageTemplateCatalog catalog = TestCatalog();
};

TEST_F(ChallengeFiles, ASoundChallengeLoadsAndTheListFollowsTheIDs) {
    // Written first but with the higher ID, so it must come second in the list. Its stages run
    // backwards, so finding s5 at the front shows that the file's order is kept.
    Write("challenges/Late.json", R"({"ID": 7, "StageData": ["s5", "s4", "s3", "s2"], "TargetClearTime": 60.5, "FloorColor": "Green",
                                      "RewardCoinNum": 300, "UnlockLevel": 8, "ExtraTime": 0})");
    // Gives just the ID and the stages; the optional fields must then take their defaults.
    Write("challenges/Early.json", R"({"ID": 2, "StageData": ["s1", "s2", "s3", "s4", "s5"]})");
    const StageLoadResult result = Load();
    // Stops the test here on a failed load, before the content is dereferenced.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const auto& list = result.content->challenges;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, "Early");
    EXPECT_EQ(list[0]->UnlockLevel, 20);  // the defaults
    EXPECT_FLOAT_EQ(list[0]->TargetClearTime, 90.0f);
    EXPECT_EQ(list[0]->RewardCoinNum, 1000);
    const ChallengeDefinition& late = *list[1];
    EXPECT_EQ(late.Stages.front()->id, "s5");
    EXPECT_EQ(late.FloorColor, FloorColor::Green);
    EXPECT_FLOAT_EQ(late.TargetClearTime, 60.5f);
    EXPECT_EQ(late.UnlockLevel, 8);
    // Zero extra time is accepted as written, while a TargetClearTime of 0 is refused in the test
    // below.
    EXPECT_FLOAT_EQ(late.ExtraTime, 0.0f);
}

TEST_F(ChallengeFiles, ABadChallengeIsRefusedNamingTheEntry) {
    // Each row breaks one rule. The error is matched as a part of the full text, so some rows stop
    // before the end of the message. Entry numbers count from zero: StageData[3] is the fourth
    // stage.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"ID": 1, "StageData": ["s1", "s2", "s3"]})", "challenges/C.json: StageData: the challenge holds 3 stages; a challenge needs at least 4"},
        {R"({"ID": 1, "StageData": ["s1", "s2", "s3", "nine"]})", "challenges/C.json: StageData[3]: names no stage: \"nine\""},
        {R"({"ID": 1})", "challenges/C.json: StageData: is missing"},
        {R"({"StageData": ["s1", "s2", "s3", "s4"]})", "challenges/C.json: ID: is missing"},
        {R"({"ID": 1, "StageData": ["s1", "s2", "s3", "s4"], "TargetClearTime": 0})", "challenges/C.json: TargetClearTime: must be greater than 0"},
        {R"({"ID": 1, "StageData": ["s1", "s2", "s3", "s4"], "UnlockLevel": -1})", "challenges/C.json: UnlockLevel: must be from 0"},
        {R"({"ID": 1, "StageData": ["s1", "s2", "s3", "s4"], "FloorColor": "Red"})", "challenges/C.json: FloorColor: must be one of"},
        {R"({"ID": 1, "StageData": ["s1", "s2", "s3", "s4"], "Thumbnail": "../../secret.png"})", "challenges/C.json: Thumbnail: must name a picture inside"},
        {R"({"ID": 1, "StageData": ["s1", "s2", "s3", "s4"], "Timer": 5})", "challenges/C.json: Timer: is not a known field"},
        {R"({"ID": 2, "StageData": ["s1", "s2", "s3", "s4"]})", "challenges/C.json: ID: 2 is also the ID of challenges/B.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // SetUp runs once for all rows, so both files are rewritten in each round. B.json is sound
        // and holds ID 2, which the last row's C.json repeats; the other rows have ID 1 or none
        // and do not collide with it.
        Write("challenges/B.json", R"({"ID": 2, "StageData": ["s1", "s2", "s3", "s4"]})");
        Write("challenges/C.json", c.text);
        const StageLoadResult result = Load();
        // B.json alone would load, so this also shows that one bad file fails the whole load.
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.ErrorText().find(c.error), std::string::npos) << result.ErrorText();
    }
}

}  // namespace
