/*
 * Checks that a settings type fills itself from a JSON file, keeps its member defaults for
 * whatever cannot be read, and logs the reason. The fixture points the process-wide content root
 * at a temporary folder; a test writes SampleSettings.json below it and then calls Instance(),
 * which loads on first use and hands back the same object afterwards. ResetForTests() therefore
 * has to run before a changed file can be seen. The last tests check how the content root itself
 * is chosen and joined to relative paths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings_asset.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Resources;
using engine::SettingsReader;

enum class Mode { Calm, Busy };

// Used both as a single nested object and as a list element. Its defaults fill in whatever an
// element leaves out, and its fields are logged with their path, as in limit.count or
// levels[0].label.
struct Limit {
    int count = 3;
    std::string label = "none";
    void Read(SettingsReader& r) {
        r.Field("count", count);
        r.Field("label", label);
    }
};

// The member initialisers are the defaults that the tests compare with, so changing one of them
// means changing the expectations below.
struct SampleSettings : engine::SettingsObject<SampleSettings>, engine::IInitializable {
    static constexpr const char* kAssetName = "SampleSettings";

    int count = 7;
    std::int64_t big = 1;
    float speed = 1.5f;
    double ratio = 0.25;
    bool enabled = true;
    std::string title = "untitled";
    std::vector<int> steps{1, 2};
    std::vector<std::string> names;
    Limit limit;
    std::vector<Limit> levels;
    Mode mode = Mode::Calm;

    // These two are not read from the file. They record how often Init did its work and what count
    // held at that moment, which shows whether loading came first.
    int initCalls = 0;
    int countSeenByInit = 0;

    void Read(SettingsReader& r) {
        r.Field("count", count);
        r.Field("big", big);
        r.Field("speed", speed);
        r.Field("ratio", ratio);
        r.Field("enabled", enabled);
        r.Field("title", title);
        r.Field("steps", steps);
        r.Field("names", names);
        r.Field("limit", limit);
        r.Field("levels", levels);
        // The table ties the texts allowed in the file to enum values. Any other text leaves mode
        // as it was, and the log line lists the names in this order.
        r.Field("mode", mode, {{"Calm", Mode::Calm}, {"Busy", Mode::Busy}});
    }
    void Init() override {
        // The flag is set before the rest of the work, so a second Init returns at once and
        // initCalls stays at 1.
        if (initialized_) return;
        initialized_ = true;
        ++initCalls;
        countSeenByInit = count;
        // An Init that reaches for its own instance gets this object, not a second load.
        Instance();
    }
    bool IsInitialized() const override { return initialized_; }

private:
    bool initialized_ = false;
};

class SettingsAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The captured log is shared by the whole process; lines left by an earlier test could
        // satisfy a Contains check or spoil a check that nothing was logged.
        Log::ClearCapture();
        previousRoot_ = Resources::ContentRoot();
        root_ = *engine::MakeTemporaryFolder("wattway-content-");
        fs::create_directories(root_ / "settings");
        Resources::SetContentRoot(root_);
        // Drops any instance loaded earlier, so that the first Instance() in the test body reads
        // from the new root.
        SampleSettings::ResetForTests();
    }
    void TearDown() override {
        SampleSettings::ResetForTests();
        Resources::SetContentRoot(previousRoot_);
        fs::remove_all(root_);
    }

    void WriteAsset(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Instance() reads it. Truncating lets a test replace an earlier text.
        std::ofstream(root_ / "settings" / "SampleSettings.json", std::ios::trunc) << text;
    }
    std::string AssetPath() const { return (root_ / "settings" / "SampleSettings.json").string(); }

    fs::path root_;
    fs::path previousRoot_;
};

TEST_F(SettingsAssetTest, AMissingFileGivesDefaultsAndALogLine) {
    SampleSettings& s = SampleSettings::Instance();
    EXPECT_EQ(s.count, 7);
    EXPECT_EQ(s.title, "untitled");
    EXPECT_TRUE(Log::Contains("can't loaded SampleSettings because not found file in " + (root_ / "settings").string()));
    EXPECT_EQ(s.initCalls, 1) << "a default instance is initialised as well";
}

// Every value differs from its default, so each check proves a read. big needs more than 32 bits,
// and speed is written without a fraction to show that a float accepts that.
TEST_F(SettingsAssetTest, EveryFieldKindIsRead) {
    WriteAsset(R"({
        "count": 12, "big": 9000000000, "speed": 2, "ratio": 0.5, "enabled": false, "title": "hello",
        "steps": [4, 5, 6], "names": ["a", "b"],
        "limit": {"count": 9, "label": "top"},
        "levels": [{"count": 1}, {"label": "second"}],
        "mode": "Busy"
    })");
    SampleSettings& s = SampleSettings::Instance();
    EXPECT_EQ(s.count, 12);
    EXPECT_EQ(s.big, 9000000000);
    EXPECT_EQ(s.speed, 2.0f);
    EXPECT_EQ(s.ratio, 0.5);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.title, "hello");
    EXPECT_EQ(s.steps, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(s.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.limit.count, 9);
    EXPECT_EQ(s.limit.label, "top");
    ASSERT_EQ(s.levels.size(), 2u);
    EXPECT_EQ(s.levels[0].count, 1);
    // Each list element gives only one of its two fields; the other comes from Limit's own
    // defaults, and leaving it out logs nothing.
    EXPECT_EQ(s.levels[0].label, "none");
    EXPECT_EQ(s.levels[1].count, 3);
    EXPECT_EQ(s.levels[1].label, "second");
    EXPECT_EQ(s.mode, Mode::Busy);
    EXPECT_EQ(s.countSeenByInit, 12) << "Init runs after the fields are read";
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SettingsAssetTest, AFileThatIsNotAJsonObjectGivesDefaults) {
    // An object cut off before its brace, valid JSON with a list at the top, and an empty file.
    // The first holds a readable count of 12, yet nothing of it may be applied.
    for (const char* text : {"{\"count\": 12", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        Log::ClearCapture();
        // Without this, the second and third rounds would get the instance of the first and never
        // read their own text.
        SampleSettings::ResetForTests();
        WriteAsset(text);
        EXPECT_EQ(SampleSettings::Instance().count, 7);
        EXPECT_TRUE(Log::Contains("settings file " + AssetPath()));
    }
}

// json is one member without the outer braces, which the test adds together with the good title.
struct BadField {
    const char* json;      // the file
    const char* field;     // named in the log line
    const char* found;     // what the log line says was there
};

class SettingsBadFieldTest : public SettingsAssetTest, public ::testing::WithParamInterface<BadField> {};

// Each file has one bad field next to the good field "title": the bad one keeps its default (checked
// through the whole object staying as it was apart from the title), the good one is read.
TEST_P(SettingsBadFieldTest, ABadFieldIsLoggedAndKeepsItsDefault) {
    const BadField& c = GetParam();
    // For the first case the file becomes {"title": "read", "count": "seven"}.
    WriteAsset(std::string("{\"title\": \"read\", ") + c.json + "}");
    SampleSettings& s = SampleSettings::Instance();
    EXPECT_EQ(s.title, "read");
    EXPECT_EQ(s.count, 7);
    EXPECT_EQ(s.big, 1);
    EXPECT_EQ(s.speed, 1.5f);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(s.names.empty());
    EXPECT_EQ(s.limit.count, 3);
    EXPECT_TRUE(s.levels.empty());
    EXPECT_EQ(s.mode, Mode::Calm);
    // The closing quote makes the name match as a whole, so a line about limit.count cannot pass
    // for one about limit.
    EXPECT_TRUE(Log::Contains("settings file " + AssetPath() + ": field \"" + c.field + "\"")) << c.json;
    EXPECT_TRUE(Log::Contains(c.found)) << c.json;
}

// The cases cover a wrong kind, a fraction, a number out of range and an unknown enum name.
// 3000000000 is above the 32-bit limit of 2147483647, and 1e300 is far above the largest float,
// about 3.4e38. One wrong element rejects its whole list: steps stays {1, 2}, and levels stays
// empty although its first element is a proper object.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadFieldTest,
    ::testing::Values(BadField{R"("count": "seven")", "count", "found a text"},
                      BadField{R"("count": 2.5)", "count", "found the number 2.5"},
                      BadField{R"("count": 3000000000)", "count", "in range"},
                      BadField{R"("big": true)", "big", "found true/false"},
                      BadField{R"("speed": "fast")", "speed", "should be a number"},
                      BadField{R"("speed": 1e300)", "speed", "range of a float"},
                      BadField{R"("enabled": 1)", "enabled", "should be true or false"},
                      BadField{R"("steps": [1, "x", 3])", "steps", "element 1 should be an integer"},
                      BadField{R"("names": "a")", "names", "should be a list"},
                      BadField{R"("limit": [])", "limit", "should be an object"},
                      BadField{R"("limit": {"count": null})", "limit.count", "found null"},
                      BadField{R"("levels": [{}, 5])", "levels", "element 1 should be an object"},
                      BadField{R"("mode": "Loud")", "mode", "one of Calm, Busy"}));

TEST_F(SettingsAssetTest, ANestedBadFieldKeepsOnlyItsOwnDefault) {
    // An element that is an object with one bad field is kept, unlike an element that is no object
    // at all: count becomes 4 and only label falls back.
    WriteAsset(R"({"levels": [{"count": 4, "label": 2}], "limit": {"count": 5, "lable": "typo"}})");
    SampleSettings& s = SampleSettings::Instance();
    ASSERT_EQ(s.levels.size(), 1u);
    EXPECT_EQ(s.levels[0].count, 4);
    EXPECT_EQ(s.levels[0].label, "none");
    EXPECT_TRUE(Log::Contains("field \"levels[0].label\" should be a text"));
    EXPECT_EQ(s.limit.count, 5);
    EXPECT_TRUE(Log::Contains("unknown field \"limit.lable\""));
}

TEST_F(SettingsAssetTest, AnUnknownFieldIsReported) {
    WriteAsset(R"({"cuont": 3, "count": 4})");
    EXPECT_EQ(SampleSettings::Instance().count, 4);
    EXPECT_TRUE(Log::Contains("settings file " + AssetPath() + ": unknown field \"cuont\""));
}

TEST_F(SettingsAssetTest, TheAssetIsLoadedAndInitialisedOnce) {
    WriteAsset(R"({"count": 1})");
    SampleSettings& first = SampleSettings::Instance();
    // The file changes after the load, so count must stay 1 until the reset below.
    WriteAsset(R"({"count": 2})");
    SampleSettings& second = SampleSettings::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.count, 1);
    second.Init();
    EXPECT_EQ(second.initCalls, 1);

    SampleSettings::ResetForTests();
    EXPECT_EQ(SampleSettings::Instance().count, 2);
    EXPECT_EQ(SampleSettings::Instance().initCalls, 1);
}

// Has neither the base class nor an Init; the asset name and Read are enough for SettingsObject to
// load it.
struct PlainSettings {
    static constexpr const char* kAssetName = "PlainSettings";
    std::string word = "default";
    void Read(SettingsReader& r) { r.Field("word", word); }
};

TEST_F(SettingsAssetTest, ATypeNeedNotDeriveFromTheSettingsObject) {
    std::ofstream(root_ / "settings" / "PlainSettings.json") << R"({"word": "given"})";
    EXPECT_EQ(engine::SettingsObject<PlainSettings>::Instance().word, "given");
    // The fixture resets only SampleSettings, so this type's instance has to be dropped here.
    engine::SettingsObject<PlainSettings>::ResetForTests();
}

// Sets an environment variable for the length of a scope, or removes it when value is null, and
// then restores the former state, including not being set at all.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ResourcesTest, TheDefaultContentRootIsTheEnvironmentsOrTheSourceTrees) {
    {
        ScopedEnv content("WATTWAY_CONTENT", "/somewhere/content");
        EXPECT_EQ(Resources::DefaultContentRoot(), fs::path("/somewhere/content"));
    }
    ScopedEnv content("WATTWAY_CONTENT", nullptr);
    // With both variables removed, the source tree's content folder is left as the default. The
    // unquoted WATTWAY_SOURCE_DIR in the check below is a compile-time macro, not this variable.
    ScopedEnv source("WATTWAY_SOURCE_DIR", nullptr);
    // Test programs are built under the source tree, with no content folder beside them.
    EXPECT_EQ(fs::weakly_canonical(Resources::DefaultContentRoot()), fs::weakly_canonical(fs::path(WATTWAY_SOURCE_DIR) / "content"));
}

TEST(ResourcesTest, ContentPathsAreBelowTheContentRoot) {
    // The root is process-wide and this test has no fixture to restore it, so it is saved here and
    // put back at the end.
    fs::path previous = Resources::ContentRoot();
    Resources::SetContentRoot("/data/content");
    EXPECT_EQ(Resources::ContentPath("settings/GameConfig.json"), fs::path("/data/content/settings/GameConfig.json"));
    Resources::SetContentRoot(previous);
}

}  // namespace
