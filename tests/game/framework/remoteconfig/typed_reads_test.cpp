// Typed reads by key: conversions, the caller's default for unknown keys (with the warning) and
// for values that do not read as the type, JSON records and resource paths.
#include <gtest/gtest.h>

#include "engine/platform/resources.h"
#include "game/framework/remoteconfig/file_remote_config_source.h"
#include "remote_config_run.h"

namespace wattway_test {
namespace {

// A run whose active values are `document`.
struct ActiveValues {
    // The folder is declared before the run, so it is destroyed after it: the manager disconnects
    // while the file it was given still exists.
    TempFolder folder;
    RemoteConfigRun run;
    // Takes the document the whole way a real one goes: written to a file, fetched through a file
    // source and activated within three frames. The reads in a test therefore see active values.
    explicit ActiveValues(const std::string& document) {
        run.Connect(std::make_unique<rc::FileRemoteConfigSource>(run.scene, folder.Write("values.json", document)));
        bool activated = false;
        run.manager.FetchAsyncAndActivateFetched([&](bool ok) { activated = ok; });
        run.Step(3);
        EXPECT_TRUE(activated);
        // Drops what connecting and fetching logged, so that the counts in the tests cover their
        // own reads alone.
        engine::Log::ClearCapture();
    }
};

TEST(TypedReads, ConvertWhatFitsAndFallBackOnWhatDoesNot) {
    ActiveValues v(R"({
        "big": 4294967297, "neg": -3, "whole_float": 7.0, "half": 2.5, "text_int": "123", "text_num": "0.25",
        "word_true": "TRUE", "one": 1, "two": 2, "flag": true, "word": "abc", "huge": 1e300, "record": {"a": 1}
    })");
    auto& m = v.run.manager;
    EXPECT_EQ(m.GetInt("big", 0), 1);  // the low 32 bits of 2^32 + 1
    EXPECT_EQ(m.GetLong("big", 0), 4294967297LL);
    EXPECT_EQ(m.GetInt("neg", 0), -3);
    // 7.0 has no fraction and reads as an integer; 2.5 under "half" does not, and gives the
    // default below.
    EXPECT_EQ(m.GetInt("whole_float", 0), 7);
    EXPECT_EQ(m.GetInt("text_int", 0), 123);
    EXPECT_DOUBLE_EQ(m.GetDouble("text_num", 0), 0.25);
    EXPECT_FLOAT_EQ(m.GetFloat("half", 0), 2.5f);
    EXPECT_TRUE(m.GetBool("word_true", false));
    EXPECT_TRUE(m.GetBool("one", false));
    EXPECT_TRUE(m.GetBool("flag", false));
    EXPECT_EQ(m.GetString("neg", ""), "-3");
    EXPECT_EQ(m.GetString("flag", ""), "true");
    // A record read as a string comes back as compact JSON, so the space after the colon in the
    // document is gone.
    EXPECT_EQ(m.GetString("record", ""), R"({"a":1})");
    // Conversions that succeed are silent, including the one that keeps just the low 32 bits.
    EXPECT_EQ(engine::Log::Captured().size(), 0u);

    // Values of the wrong kind: the default, with a warning naming the key.
    EXPECT_EQ(m.GetInt("half", 42), 42);
    EXPECT_EQ(m.GetInt("word", 42), 42);
    // 1e300 is far beyond the 64-bit range of about 9.2e18. It gives the default and is not cut
    // down to its low bits as "big" was for GetInt.
    EXPECT_EQ(m.GetLong("huge", 42), 42);
    EXPECT_TRUE(m.GetBool("two", true));
    EXPECT_FALSE(m.GetBool("word", false));
    // A flag is not turned into a number: true gives the default 1.5, not 1.
    EXPECT_DOUBLE_EQ(m.GetDouble("flag", 1.5), 1.5);
    EXPECT_EQ(CountLog("the value of key half is not an integer"), 1);
    // The key was read once as an integer and once as a flag; the fragment stops before the name
    // of the type, so it matches both warnings.
    EXPECT_EQ(CountLog("the value of key word is not"), 2);
    EXPECT_EQ(CountLog("does not contains key"), 0);
}

TEST(TypedReads, AnUnknownKeyGivesTheDefaultAndOneWarningPerRead) {
    ActiveValues v(R"({"known": 5})");
    auto& m = v.run.manager;
    EXPECT_EQ(m.GetInt("missing", 11), 11);
    EXPECT_EQ(m.GetString("missing", "x"), "x");
    EXPECT_TRUE(m.GetBool("missing", true));
    EXPECT_FALSE(m.ContainsKey("also_missing"));
    EXPECT_TRUE(m.ContainsKey("known"));
    EXPECT_EQ(CountLog("RemoteConfigService does not contains key: missing"), 3);
    // Asking whether a key exists logs the same warning as reading it.
    EXPECT_EQ(CountLog("RemoteConfigService does not contains key: also_missing"), 1);
    EXPECT_EQ(CountLog("does not contains key: known"), 0);
}

TEST(TypedReads, FetchedValuesAreReadOnlyOnceActivated) {
    TempFolder folder;
    RemoteConfigRun run;
    run.Connect(std::make_unique<rc::FileRemoteConfigSource>(run.scene, folder.Write("v.json", R"({"skin_price": 3})")));
    // Starts as an error, so None below shows that the callback really ran.
    rc::Error result = rc::Error::Canceled;
    run.manager.FetchAsync([&](rc::Error e) { result = e; });
    run.Step(2);
    EXPECT_EQ(result, rc::Error::None);
    // The fetched 3 is not visible yet. Until activation the key counts as unknown and the
    // caller's 1000 is returned.
    EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 1000);
    run.manager.ActivateFetched({});
    run.Step(1);
    EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 3);
}

// The base supplies ConfigKey and Json, which GetJson fills on a successful read; from_json below
// sets the titles alone.
struct Notices : rc::RemoteConfigJson {
    std::vector<std::string> titles;
};
// The JSON library finds this function through the namespace of its argument, so it has to stay in
// the same namespace as Notices. Both at and get_to throw, on a missing field and on a wrong type,
// and GetJson turns the wrong type of "misfit" into the default.
void from_json(const nlohmann::json& j, Notices& n) { j.at("titles").get_to(n.titles); }

TEST(TypedReads, JsonRecordsFallBackOnEmptyBadNullOrMisfittingText) {
    ActiveValues v(R"({
        "good": "{\"titles\": [\"Come back\"]}", "empty": "", "bad": "{\"titles\": [", "null": "null",
        "misfit": "{\"titles\": 3}", "record": {"titles": ["Inline"]}
    })");
    auto& m = v.run.manager;
    Notices fallback;
    fallback.titles = {"default"};

    const Notices good = m.GetJson("good", fallback);
    EXPECT_EQ(good.titles, std::vector<std::string>{"Come back"});
    EXPECT_EQ(good.ConfigKey, "good");
    // Json keeps the text as it was stored, with its space after the colon, and is not written out
    // anew from the parsed value.
    EXPECT_EQ(good.Json, R"({"titles": ["Come back"]})");
    // An object written directly into the document works as well as one stored as text.
    EXPECT_EQ(m.GetJson("record", fallback).titles, std::vector<std::string>{"Inline"});

    for (const char* key : {"empty", "bad", "null", "misfit", "absent"}) {
        SCOPED_TRACE(key);
        const Notices read = m.GetJson(key, fallback);
        EXPECT_EQ(read.titles, fallback.titles);
        // A fallback is handed back without a key, so an empty ConfigKey tells a caller that the
        // default was used.
        EXPECT_TRUE(read.ConfigKey.empty());
    }
    EXPECT_EQ(CountLog("not valid JSON"), 1);  // only "bad": an empty text is not parsed at all
    // This one is "misfit". The text null parses, but falls back with neither of the two messages.
    EXPECT_EQ(CountLog("does not fit its record"), 1);
}

struct Palette {
    std::string text;
};

}  // namespace
}  // namespace wattway_test

// A specialization has to stand in a namespace that encloses the template, so the test namespaces
// are closed above and reopened below. It must also come before the first GetResource call for
// Palette.
template <>
struct VedazEvarav::RemoteConfig::ResourceLoader<wattway_test::Palette> {
    static std::optional<wattway_test::Palette> Load(const std::filesystem::path& file) {
        std::ifstream in(file);
        // An empty result makes GetResource return the caller's fallback, as the "missing" key
        // shows.
        if (!in) return std::nullopt;
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return wattway_test::Palette{text};
    }
};

namespace wattway_test {
namespace {

TEST(TypedReads, AResourcePathNeverLeavesTheContentFolder) {
    TempFolder outside;
    outside.Write("secret.txt", "secret");
    TempFolder content;
    content.Write("palettes/night.txt", "night");
    // A path through this link contains no ".." and looks like one inside the content folder. It
    // is found to lead out only when the link is resolved.
    std::filesystem::create_directory_symlink(outside.Path(), content.Path() / "link");
    const auto previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content.Path());

    // Seen from the content folder, this climbs to the parent and goes down into the other
    // temporary folder, given that both have the same parent.
    const std::string escape = "../" + outside.Path().filename().string() + "/secret.txt";
    ActiveValues v(nlohmann::json{{"good", "palettes/night.txt"},
                                  {"missing", "palettes/day.txt"},
                                  {"up", escape},
                                  {"hidden_up", "palettes/../../" + outside.Path().filename().string() + "/secret.txt"},
                                  {"absolute", (outside.Path() / "secret.txt").string()},
                                  {"through_link", "link/secret.txt"},
                                  {"backslash", "..\\secret.txt"}}
                       .dump());
    auto& m = v.run.manager;
    const Palette fallback{"default"};
    EXPECT_EQ(m.GetResource("good", fallback).text, "night");
    EXPECT_EQ(m.GetResource("missing", fallback).text, "default");
    for (const char* key : {"up", "hidden_up", "absolute", "through_link", "backslash"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(m.GetResource(key, fallback).text, "default");
        // The fallback alone would prove little, since a file that does not exist gives it too.
        // The warning shows that the path itself was refused. That includes the backslash form,
        // which is an ordinary file name on platforms where the backslash does not separate
        // folders.
        EXPECT_EQ(CountLog(std::string("key ") + key + " names a resource outside the content folder"), 1);
    }
    // The content root is shared by the process and must be put back for later tests. A failed
    // EXPECT does not leave the function, so this line is still reached.
    engine::Resources::SetContentRoot(previousRoot);
}

}  // namespace
}  // namespace wattway_test
