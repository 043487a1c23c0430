// The stage file loader: the game's own files load; each kind of bad file is refused before
// anything is built, with an error naming the file and the entry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/stage/stage_file_loader.h"
#include "stage_fixture.h"

namespace {

namespace fs = std::filesystem;

// One sound stage, used for all five stage files, so a test that spoils one file knows the rest
// are good. CameraDistanceZ and CanViewFromMouse are left out on purpose, to let the load test see
// their defaults. "Foward" is the spelling the loader reads. SocketIndex 3 is valid because the
// strip counts as three sockets, 0 to 2, before the outlet.
constexpr const char* kStage = R"({
  "TutorialType": "First",
  "FloorColor": "Pink",
  "objectData": [{"NoBatteryObject": "Phone", "Color": "Green", "ObjectPos": [0, 0, -3], "Plug": "Plug", "Direction": "Foward",
                  "PlugPos": [2, 0.5, -3], "PlugRot": [0, 90, 0], "RopeLength": 12}],
  "socketData": [{"Socket": "PowerStrip3", "Pos": [0, 0, 4]}, {"Socket": "WallOutlet", "Pos": [3, 0, 5]}],
  "otherObjectData": [{"Obj": "Wall", "Pos": [0, 0, 7], "params": {"size": [10, 2, 0.5]}}],
  "plugData": [{"PlugIndex": 0, "SocketIndex": 3}]
})";

// A small but complete content folder on disk, rebuilt for each test. A test overwrites or removes
// one part of it, calls Load() and looks at the result, so an error can be traced to the part that
// was changed.
class StageFiles : public ::testing::Test {
protected:
    // Some tests call this again in their middle to get back to the sound folder. It therefore has
    // to work on a folder that already exists and must leave nothing of the earlier content.
    void SetUp() override {
        // The process id and the test's name keep runs side by side from writing into one
        // another's folder.
        folder = fs::temp_directory_path() / ("wattway-stage-files-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files a test added, such as links or an extra pattern, would survive a mere rewrite of
        // the standard ones. Removing the folder first also clears what a crashed run with the
        // same name left. No error is raised when nothing is there.
        fs::remove_all(folder);
        // create_directories makes the missing parents too, so the first round creates the root
        // folder itself.
        for (const char* sub : {"stages", "packs", "patterns"}) fs::create_directories(folder / sub);
        // Five stages are the fewest a pattern may hold, so dropping a single one from a pack is
        // enough to make the pattern too short.
        for (int i = 1; i <= 5; ++i) Write("stages/s" + std::to_string(i) + ".json", kStage);
        // The packs hold 3 and 2 stages, and the pattern joins them in this order into the list s1
        // to s5.
        Write("packs/first.json", R"({"Stages": ["s1", "s2", "s3"]})");
        Write("packs/second.json", R"({"Stages": ["s4", "s5"]})");
        Write("patterns/a.json", R"({"ID": "A", "Packs": ["first", "second"]})");
        // The table names places 0, 2 and 1, all inside the list of five. stageDistance is left
        // out, so its default applies.
        Write("stage_generator.json", R"({"stagePatterns": ["A"], "StageTable": "0,2,1"})");
    }
    // The folder goes even when the test failed; what a failure needs to show must be in its
    // message.
    void TearDown() override { fs::remove_all(folder); }

    // The path is relative to the test folder and its directory must exist already, since a stream
    // does not create one. An existing file is replaced whole. The stream is a temporary, so the
    // file is flushed and closed when the statement ends and a Load() right after it reads the
    // full text.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(folder / relative, std::ios::binary | std::ios::trunc) << text; }
    // Nothing is kept between calls: the folder is read afresh, so a test may write, load, write
    // and load again.
    StageLoadResult Load() { return LoadStageContent(folder, catalog); }

    fs::path folder;
    // Template names and parameters in the files are checked against this catalog, which is the
    // game's own list plus the probe device. No scene is needed to load stage files.
    StageTemplateCatalog catalog = TestCatalog();
};

TEST_F(StageFiles, TheGamesOwnStageFilesAreSound) {
    const StageLoadResult result = LoadStageContent(ContentStages(), catalog);
    // An assertion, not an expectation: the lines below follow result.content, which is worth
    // reading only after a load without errors. The error text says which file failed.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const StagePattern* pattern = result.content->FindPattern("Default");
    ASSERT_NE(pattern, nullptr);
    // A lower bound, so that adding stages to the game does not break the test.
    EXPECT_GE(pattern->StageCount(), 12);
    // The order of the patterns counts as well: "Default" has to come first, not merely exist.
    EXPECT_EQ(result.content->stagePatterns.front().ID, "Default");
    ASSERT_NE(result.content->FindPattern("Test"), nullptr);
}

// The values are read back by stage, not by file position. Those the files do not give are checked
// too, which pins the defaults down.
TEST_F(StageFiles, AGoodFolderLoadsEveryFieldByName) {
    const StageLoadResult result = Load();
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const StageContent& c = *result.content;
    ASSERT_EQ(c.stagePatterns.size(), 1u);
    EXPECT_EQ(c.stagePatterns[0].StageCount(), 5);
    EXPECT_EQ(c.StageTable, "0,2,1");
    // No file sets this, so 50 is the default. The same goes for the camera distance of -30 and
    // for CanViewFromMouse below.
    EXPECT_FLOAT_EQ(c.stageDistance, 50.0f);
    const auto stage = c.FindStage("s3");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->TutorialType, TutorialType::First);
    EXPECT_EQ(stage->FloorColor, FloorColor::Pink);
    EXPECT_FLOAT_EQ(stage->CameraDistanceZ, -30.0f);
    ASSERT_EQ(stage->objectData.size(), 1u);
    EXPECT_EQ(stage->objectData[0].Color, PhoneColor::Green);
    EXPECT_EQ(stage->objectData[0].Direction, Direction::Foward);
    EXPECT_EQ(stage->objectData[0].PlugRot, glm::vec3(0, 90, 0));
    EXPECT_TRUE(stage->objectData[0].CanViewFromMouse);
    // Placement parameters are kept by name in `params` and have no field of their own, unlike the
    // rest of the entry.
    EXPECT_EQ(stage->otherObjectData[0].params.Vector("size", {}), glm::vec3(10, 2, 0.5f));
    // The outlet is the fourth socket once the strip's three are counted.
    EXPECT_EQ(stage->plugData[0].SocketIndex, 3);
}

// One way to spoil the folder and the error it must give. `text` replaces the whole of `file`, and
// the other files stay sound.
struct BadFile {
    const char* what;
    const char* file;  // written with `text`
    std::string text;
    // This may differ from `file`: cutting packs/second.json down to one stage leaves 3 + 1 = 4,
    // and the error is put on patterns/a.json, where the shortage shows.
    const char* errorFile;
    // Empty text matches whatever entry the error names, because find("") succeeds at 0. It is
    // used where the file as a whole is refused.
    const char* entry;    // part of the entry named
    const char* message;  // part of the message
};

// The devices are sound one by one, so the count alone can be at fault: 33 is one past the limit
// of 32.
std::string Devices(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        // The separator goes before an entry, not after it, so there is no trailing comma, which
        // JSON does not allow.
        list += std::string(i ? ", " : "") + R"({"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5})";
    }
    return R"({"objectData": [)" + list + "]}";
}

// The kinds run from text that cannot be parsed, through single fields and indices, to references
// between stages, packs, patterns and the generator. A new rule of the loader gets a row here.
// Names are compared with their case: "blue" is no floor colour and "objectdata" no field.
TEST_F(StageFiles, EachKindOfBadFileIsRefusedNamingTheFileAndTheEntry) {
    // The large numbers stop at different steps. 1e400 is past a double, so parsing fails. 1e300
    // fits a double but not a float, so the vector is not finite. 1e30 and 3.4e38 fit a float and
    // must be caught by the range of the field. Index rows count expanded sockets: a lone
    // PowerStrip3 gives 0 to 2, so SocketIndex 3 is refused there, although it is valid in kStage.
    const BadFile cases[] = {
        {"number past a double", "stages/s2.json", R"({"CameraDistanceZ": 1e400})", "stages/s2.json", "", "is not valid JSON: number overflow"},
        {"nested 100000 deep", "stages/s2.json", R"({"memo": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "stages/s2.json", "",
         "is nested deeper than 64 levels at memo"},
        {"rope length past a float's reach", "stages/s2.json",
         R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 3.4e38}]})", "stages/s2.json",
         "objectData[0].RopeLength", "must be greater than 0 and at most 100, not 3.4e+38"},
        {"hook-up rope length below zero", "stages/s2.json",
         R"({"hookUpObjectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "HookUpObject": "SolarPanel", "PlugPos": [1,0,0], "RopeLength": -1}]})",
         "stages/s2.json", "hookUpObjectData[0].RopeLength", "must be greater than 0"},
        {"extension rope length zero", "stages/s2.json", R"({"socketData": [{"Socket": "ExtensionSocket", "Pos": [0,0,0], "params": {"ropeLength": 0}}]})",
         "stages/s2.json", "socketData[0].params.ropeLength", "must be greater than 0 and at most 100"},
        {"position far away", "stages/s2.json", R"({"socketData": [{"Socket": "WallOutlet", "Pos": [0,1e30,0]}]})", "stages/s2.json", "socketData[0].Pos[1]",
         "must be from -500 to 500"},
        {"rotation of many turns", "stages/s2.json", R"({"socketData": [{"Socket": "WallOutlet", "Pos": [0,0,0], "Rot": [0,0,100000]}]})", "stages/s2.json",
         "socketData[0].Rot[2]", "must be from -720 to 720"},
        {"wall of no width", "stages/s2.json", R"({"otherObjectData": [{"Obj": "Wall", "Pos": [0,0,0], "params": {"size": [0, 2, 1]}}]})", "stages/s2.json",
         "otherObjectData[0].params.size[0]", "must be greater than 0"},
        {"walking mouse that stands still", "stages/s2.json", R"({"otherObjectData": [{"Obj": "WalkMouse", "Pos": [0,0,0], "params": {"speed": 0}}]})",
         "stages/s2.json", "otherObjectData[0].params.speed", "must be greater than 0 and at most 50"},
        {"camera past the range", "stages/s2.json", R"({"CameraDistanceZ": -3e38})", "stages/s2.json", "CameraDistanceZ", "must be from -500 to 500"},
        {"stage distance past the range", "stage_generator.json", R"({"stagePatterns": ["A"], "stageDistance": 1e9})", "stage_generator.json", "stageDistance",
         "at most 1000"},
        {"one device too many", "stages/s2.json", Devices(33), "stages/s2.json", "objectData", "holds 33 entries; a stage holds at most 32"},
        {"unknown template", "stages/s2.json", R"({"objectData": [{"NoBatteryObject": "Fridge", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5}]})",
         "stages/s2.json", "objectData[0].NoBatteryObject", "names no template: \"Fridge\""},
        {"template of the wrong kind", "stages/s2.json", R"({"socketData": [{"Socket": "Plug", "Pos": [0,0,0]}]})", "stages/s2.json", "socketData[0].Socket",
         "is a plug template, not a socket template"},
        {"vector of two", "stages/s2.json", R"({"socketData": [{"Socket": "WallOutlet", "Pos": [0,0]}]})", "stages/s2.json", "socketData[0].Pos", "[x, y, z]"},
        {"vector beyond a float", "stages/s2.json", R"({"socketData": [{"Socket": "WallOutlet", "Pos": [0,1e300,0]}]})", "stages/s2.json", "socketData[0].Pos",
         "finite"},
        {"vector of text", "stages/s2.json", R"({"otherObjectData": [{"Obj": "Wall", "Pos": ["0",0,0]}]})", "stages/s2.json", "otherObjectData[0].Pos", "finite"},
        {"rope length zero", "stages/s2.json",
         R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 0}]})", "stages/s2.json",
         "objectData[0].RopeLength", "greater than 0"},
        {"rope length missing", "stages/s2.json", R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0]}]})",
         "stages/s2.json", "objectData[0].RopeLength", "is missing"},
        {"plug index beyond the devices", "stages/s2.json",
         R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5}],
             "socketData": [{"Socket": "WallOutlet", "Pos": [0,0,4]}], "plugData": [{"PlugIndex": 1, "SocketIndex": 0}]})",
         "stages/s2.json", "plugData[0].PlugIndex", "names no device with a plug"},
        {"socket index beyond the expanded sockets", "stages/s2.json",
         R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5}],
             "socketData": [{"Socket": "PowerStrip3", "Pos": [0,0,4]}], "plugData": [{"PlugIndex": 0, "SocketIndex": 3}]})",
         "stages/s2.json", "plugData[0].SocketIndex", "the stage has 3"},
        {"two plugs in one socket", "stages/s2.json",
         R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5},
                            {"NoBatteryObject": "Phone", "ObjectPos": [3,0,0], "Plug": "Plug", "PlugPos": [4,0,0], "RopeLength": 5}],
             "socketData": [{"Socket": "PowerStrip2", "Pos": [0,0,4]}],
             "plugData": [{"PlugIndex": 0, "SocketIndex": 1}, {"PlugIndex": 1, "SocketIndex": 1}]})",
         "stages/s2.json", "plugData[1].SocketIndex", "already holds another plug"},
        {"index of text", "stages/s2.json", R"({"plugData": [{"PlugIndex": "0", "SocketIndex": 0}]})", "stages/s2.json", "plugData[0].PlugIndex", "whole number"},
        {"tutorial without a socket", "stages/s2.json",
         R"({"TutorialType": "RemovePlug", "objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5}]})",
         "stages/s2.json", "TutorialType", "needs a device with a plug and a socket"},
        {"unknown enumeration name", "stages/s2.json", R"({"FloorColor": "blue"})", "stages/s2.json", "FloorColor", "not \"blue\""},
        {"unknown field", "stages/s2.json", R"({"objectdata": []})", "stages/s2.json", "objectdata", "not a known field"},
        {"unknown placement parameter", "stages/s2.json", R"({"otherObjectData": [{"Obj": "Wall", "Pos": [0,0,0], "params": {"colour": [1,1,1]}}]})",
         "stages/s2.json", "otherObjectData[0].params.colour", "not a parameter of the template \"Wall\""},
        {"placement parameter of the wrong type", "stages/s2.json", R"({"otherObjectData": [{"Obj": "Wall", "Pos": [0,0,0], "params": {"size": 4}}]})",
         "stages/s2.json", "otherObjectData[0].params.size", "[x, y, z]"},
        {"not JSON", "stages/s2.json", R"({"objectData": [)", "stages/s2.json", "", "is not valid JSON"},
        {"not an object", "stages/s2.json", R"([1, 2])", "stages/s2.json", "", "must be an object"},
        {"pack naming an unknown stage", "packs/second.json", R"({"Stages": ["s4", "s9"]})", "packs/second.json", "Stages[1]", "names no stage: \"s9\""},
        {"pack naming a path", "packs/second.json", R"({"Stages": ["s4", "../stages/s5"]})", "packs/second.json", "Stages[1]", "names no stage"},
        {"pattern of four stages", "packs/second.json", R"({"Stages": ["s4"]})", "patterns/a.json", "Packs", "holds 4 stages; a pattern needs at least 5"},
        {"pattern naming an unknown pack", "patterns/a.json", R"({"ID": "A", "Packs": ["first", "third"]})", "patterns/a.json", "Packs[1]", "names no pack"},
        {"empty pattern", "patterns/a.json", R"({"ID": "A", "Packs": []})", "patterns/a.json", "Packs", "holds 0 stages"},
        {"pattern without an ID", "patterns/a.json", R"({"Packs": ["first", "second"]})", "patterns/a.json", "ID", "is missing"},
        {"generator naming an unknown pattern", "stage_generator.json", R"({"stagePatterns": ["A", "B"]})", "stage_generator.json", "stagePatterns[1]",
         "names no pattern"},
        {"generator without patterns", "stage_generator.json", R"({"stagePatterns": []})", "stage_generator.json", "stagePatterns", "at least one"},
        {"table entry beyond the list", "stage_generator.json", R"({"stagePatterns": ["A"], "StageTable": "0,5,1"})", "stage_generator.json", "StageTable[1]",
         "outside the stage list of 5"},
        {"table entry of text", "stage_generator.json", R"({"stagePatterns": ["A"], "StageTable": "0,two"})", "stage_generator.json", "StageTable[1]",
         "not a whole number"},
        {"missing advert stage", "stage_generator.json", R"({"stagePatterns": ["A"], "adStage": "advert", "isAd": true})", "stage_generator.json", "adStage",
         "names no stage: \"advert\""},
        {"stage distance zero", "stage_generator.json", R"({"stagePatterns": ["A"], "stageDistance": 0})", "stage_generator.json", "stageDistance",
         "greater than 0"},
    };
    for (const BadFile& c : cases) {
        // All rows share the same checks, so the trace is what tells in a failure which row it
        // was.
        SCOPED_TRACE(c.what);
        // Sets the folder back before each row. Without it the broken s2.json of the first row
        // would stay and add its error to later rows that change a pack, a pattern or the
        // generator.
        SetUp();
        Write(c.file, c.text);
        const StageLoadResult result = Load();
        // An expectation rather than an assertion, so one failing row does not hide the ones after
        // it.
        EXPECT_FALSE(result.Ok());
        bool found = false;
        for (const StageLoadError& e : result.errors) {
            // File, entry and message must fit the same error; parts matched by three different
            // errors do not count. The file is compared whole and the other two by a part of their
            // text, so wording around that part may change. Further errors beside the expected one
            // are allowed.
            found = found || (e.file == c.errorFile && e.entry.find(c.entry) != std::string::npos && e.message.find(c.message) != std::string::npos);
        }
        // On a failure the full list is printed, which shows whether the error was absent or
        // merely worded otherwise.
        EXPECT_TRUE(found) << "got:\n" << result.ErrorText();
    }
}

// Two levels of absence: the folder is there without its generator file, then the folder itself is
// not. Both must come back as errors in the result, not as an empty but successful load.
TEST_F(StageFiles, AMissingGeneratorFileOrFolderIsAnError) {
    fs::remove(folder / "stage_generator.json");
    StageLoadResult result = Load();
    ASSERT_FALSE(result.Ok());
    // front() is safe to call because the assertion above has shown that the load failed, and its
    // error has to be the first in the list.
    EXPECT_EQ(result.errors.front().file, "stage_generator.json");
    EXPECT_NE(result.ErrorText().find("stage_generator.json: is missing"), std::string::npos);

    // Nothing creates this path. The message differs from that of a missing generator file, so a
    // mistyped content folder can be told from an incomplete one.
    result = LoadStageContent(folder / "nothing here", catalog);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.ErrorText().find("is not a folder of stages"), std::string::npos);
}

// The extra pattern is sound in itself and reuses both packs, so its absence from the generator's
// list of "A" is the one thing wrong. Were it accepted, a pattern could sit in the folder and
// never be used without anyone noticing.
TEST_F(StageFiles, APatternFileTheGeneratorDoesNotListIsAnError) {
    Write("patterns/b.json", R"({"ID": "B", "Packs": ["first", "second"]})");
    const StageLoadResult result = Load();
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.ErrorText().find("does not list the pattern \"B\" of patterns/b.json"), std::string::npos) << result.ErrorText();
}

// What the file system cannot answer is bad data too, named like any other: never a thrown error.
TEST_F(StageFiles, ALinkLoopOrAnUnreadableFolderIsAnErrorNamingIt) {
    // The target is relative to the link's own folder, so each link points at itself and opening
    // it fails with the system's loop error. The names end in .json so that the loader takes them
    // for content.
    fs::create_symlink("loop.json", folder / "stages" / "loop.json");
    fs::create_symlink("round.json", folder / "packs" / "round.json");
    // Both links are in place for one load, which shows that the failure in stages does not keep
    // packs from being read.
    StageLoadResult result = Load();
    ASSERT_FALSE(result.Ok());
    // The part after "cannot be read" is the operating system's own wording for this error.
    EXPECT_NE(result.ErrorText().find("stages/loop.json: cannot be read: Too many levels of symbolic links"), std::string::npos) << result.ErrorText();
    EXPECT_NE(result.ErrorText().find("packs/round.json: cannot be read"), std::string::npos) << result.ErrorText();

    // Starts again without the two links, so that the generator is the only part at fault in the
    // second half.
    SetUp();
    // The real file has to go first, because create_symlink throws when the name is taken.
    fs::remove(folder / "stage_generator.json");
    fs::create_symlink("stage_generator.json", folder / "stage_generator.json");
    result = Load();
    ASSERT_FALSE(result.Ok());
    // A link that cannot be followed is told apart from an absent file, which is reported as "is
    // missing".
    EXPECT_NE(result.ErrorText().find("stage_generator.json: cannot look at"), std::string::npos) << result.ErrorText();
}

TEST_F(StageFiles, AKeyGivenTwiceKeepsTheLastAndSaysSo) {
    // This fixture, unlike StageScene, does not clear the captured log in SetUp, so lines of an
    // earlier test could satisfy the checks below.
    engine::Log::ClearCapture();
    // One key is doubled inside an array entry and one at the top level with other fields between,
    // so the check must work at depth and for keys that are not neighbours.
    Write("stages/s2.json", R"({"FloorColor": "Pink", "socketData": [{"Socket": "WallOutlet", "Pos": [0,0,0], "Pos": [1,0,0]}], "FloorColor": "Green"})");
    const StageLoadResult result = Load();
    // A doubled key is a warning and not an error: the load succeeds and the notice goes to the
    // log, not to result.errors.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    // The later value wins at both depths: Green over Pink, and x = 1 over x = 0.
    EXPECT_EQ(result.content->FindStage("s2")->FloorColor, FloorColor::Green);
    EXPECT_EQ(result.content->FindStage("s2")->socketData[0].Pos, glm::vec3(1, 0, 0));
    EXPECT_TRUE(engine::Log::Contains("stages/s2.json: socketData[0].Pos is given twice; the last one is kept"));
    EXPECT_TRUE(engine::Log::Contains("stages/s2.json: FloorColor is given twice; the last one is kept"));
}

// The two spoiled stages lie in different packs and fail for different reasons, an unknown name
// and text in place of a number. A loader that stopped at s1 would never name s4, and its files
// would have to be mended one run at a time.
TEST_F(StageFiles, EveryBadFileIsReportedNotOnlyTheFirst) {
    Write("stages/s1.json", R"({"FloorColor": "Teal"})");
    Write("stages/s4.json", R"({"CameraDistanceZ": "far"})");
    const StageLoadResult result = Load();
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.ErrorText().find("stages/s1.json: FloorColor"), std::string::npos);
    EXPECT_NE(result.ErrorText().find("stages/s4.json: CameraDistanceZ"), std::string::npos);
}

}  // namespace
