/*
 * Checks that typed values set in a preference store come back from its JSON file, and that bad
 * files, bad entries and failed writes lose as little as possible. Most tests follow one path: set
 * values or write a file by hand, flush or let the store end, then open a second store on the same
 * folder and read. Messages are checked through the captured log, which is shared between tests,
 * so it is cleared before the lines that count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PreferenceStore;

// A file that cannot be opened reads as an empty string, so tests that care whether it exists ask
// the file system.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The stream closes on return, so the text is in the file before a store opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// NaN never equals itself and -0 equals 0, so only the bits show that a float came back unchanged.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
        folder_ = *engine::MakeTemporaryFolder("wattway-prefs-");
    }
    // Runs after a failed assertion too, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path File() const { return folder_ / PreferenceStore::kFileName; }

    fs::path folder_;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
    // These are the floats that text loses most easily: a negative zero, the largest and smallest
    // magnitudes, and NaN and the infinities, for which JSON has no number.
    const float floats[] = {0.1f, -0.0f, 3.4028235e38f, 1.0e-45f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    {
        PreferenceStore store(folder_);
        store.SetInt("CoinNum", 5);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetString("name", "quote \" backslash \\ newline \n 日本語");
        store.SetString("empty", "");
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        store.SetInt("gone", 1);
        // Set and deleted before the flush, so the key must not reach the file.
        store.Delete("gone");
        EXPECT_TRUE(store.Flush());
    }
    PreferenceStore again(folder_);
    EXPECT_EQ(again.GetInt("CoinNum"), 5);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(again.GetString("name"), "quote \" backslash \\ newline \n 日本語");
    EXPECT_TRUE(again.Has("empty"));
    // A stored empty text is a value, so the default must not replace it.
    EXPECT_EQ(again.GetString("empty", "default"), "");
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_TRUE(SameBits(again.GetFloat("f" + std::to_string(i)), floats[i])) << "float " << i;
    }
    EXPECT_FALSE(again.Has("gone"));
    // Loading alone must not count as a change.
    EXPECT_FALSE(again.IsDirty());
    // The file is plain typed JSON.
    auto doc = nlohmann::json::parse(ReadFile(File()));
    // The type's name is the key of an inner object, which is how an integer and a float of the
    // same value stay apart.
    EXPECT_EQ(doc["CoinNum"], nlohmann::json({{"int", 5}}));
}

// No Flush is called: the temporary store ends with its statement, and its destructor does the
// writing.
TEST_F(PreferenceStoreTest, PendingValuesAreWrittenWhenTheStoreEnds) {
    { PreferenceStore(folder_).SetInt("n", 3); }
    EXPECT_EQ(PreferenceStore(folder_).GetInt("n"), 3);
}

// Values are not converted between types: the text "7" read as an integer gives the default, and
// so does the integer 5 read as a float.
TEST_F(PreferenceStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    PreferenceStore store;
    store.SetInt("i", 5);
    store.SetString("s", "7");
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("i", "x"), "x");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetInt("absent", 9), 9);
    // Setting another type replaces the entry.
    store.SetFloat("i", 1.5f);
    EXPECT_EQ(store.GetInt("i", 0), 0);
    EXPECT_EQ(store.GetFloat("i"), 1.5f);
    // Each wrong read is said, once per key and value.
    store.SetFloat("f", 0.5f);
    // New keys are used and the capture is cleared, so the mismatched reads above do not add to
    // the count. Three reads follow, two of them the same, which makes two lines.
    store.SetString("t", "x");
    Log::ClearCapture();
    store.GetInt("f");
    store.GetInt("f");
    store.GetFloat("t");
    std::size_t lines = 0;
    for (const auto& line : Log::Captured()) lines += line.text.find("where ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2u);
    EXPECT_TRUE(Log::Contains("stored value \"f\" holds a float where an integer is read; the default is used"));
    EXPECT_TRUE(Log::Contains("stored value \"t\" holds a text where a float is read"));
}

TEST_F(PreferenceStoreTest, AKeyGivenTwiceKeepsTheLastAndSaysSo) {
    // The file is written by hand because a store would not write a key twice. Level stands
    // between the two to show that other entries are unaffected.
    WriteFile(File(), R"({"CoinNum": {"int": 1}, "Level": {"int": 4}, "CoinNum": {"int": 2}})");
    PreferenceStore store(folder_);
    EXPECT_EQ(store.GetInt("CoinNum"), 2);
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_TRUE(Log::Contains("preference file " + File().string() + ": the entry \"CoinNum\" is given twice; the last one is kept"));
}

TEST_F(PreferenceStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    PreferenceStore store(folder_);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(File())) << "nothing to write yet";

    store.SetInt("a", 1);
    // NaN is here because a plain comparison would find it changed on each set and rewrite the
    // file for nothing.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.Flush());
    // Whatever lands in the file from now on shows whether the store wrote it again.
    WriteFile(File(), "marker");
    store.SetInt("a", 1);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.Delete("absent");
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadFile(File()), "marker");

    // A real change replaces the marker with the store's full contents, without reading the file
    // again.
    store.SetInt("a", 2);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(folder_).GetInt("a"), 2);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFile) {
    {
        PreferenceStore store(folder_);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        // Flushed first so that the file holds entries which the second flush has to remove.
        store.Flush();
        store.DeleteAll();
        EXPECT_FALSE(store.Has("a"));
        store.Flush();
    }
    PreferenceStore again(folder_);
    EXPECT_FALSE(again.Has("a"));
    EXPECT_FALSE(again.Has("b"));
}

TEST_F(PreferenceStoreTest, AnUnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Some of these are not JSON, some are JSON but not an object, and one holds a number beyond
    // even a double, which spoils the whole file and not just its entry. The byte string has an
    // explicit length because it contains zeros, which would otherwise end it early.
    const std::string cases[] = {"{\"CoinNum\": {\"int\": 5}", "not json", "", "[1, 2]", "\"text\"", std::string("\xff\xfe\0\0", 4),
                                 "{\"CoinNum\": {\"int\": 1e400}}", "{\"CoinNum\": " + std::string(70000, '[') + std::string(70000, ']') + "}"};
    int n = 0;
    for (const std::string& contents : cases) {
        SCOPED_TRACE(::testing::PrintToString(contents));
        ++n;
        Log::ClearCapture();
        WriteFile(File(), contents);
        PreferenceStore store(folder_);
        EXPECT_FALSE(store.Has("CoinNum"));
        EXPECT_TRUE(Log::Contains("preference file " + File().string() + " cannot be used"));
        // Files set aside earlier stay in the folder and are not overwritten, so the number grows
        // by one with each case.
        fs::path aside = folder_ / ("prefs.json.broken-" + std::to_string(n));
        EXPECT_TRUE(Log::Contains(aside.string()));
        EXPECT_EQ(ReadFile(aside), contents) << "the broken file is kept as it was";
        EXPECT_FALSE(fs::exists(File()));
        // The store works on: the next flush writes a good file.
        store.SetInt("CoinNum", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(folder_).GetInt("CoinNum"), 1);
    }
}

// The rejected values parse as JSON but do not fit their entry: 99999999999 is beyond 32 bits,
// 1e300 fits a double but not a float, and "two" names two types at once.
TEST_F(PreferenceStoreTest, BadEntriesAreDroppedAndTheRestIsKept) {
    const std::string original = R"({
        "good": {"int": 3},
        "text": {"string": "ok"},
        "word": {"int": "three"},
        "huge": {"int": 99999999999},
        "fraction": {"int": 1.5},
        "untyped": 4,
        "two": {"int": 1, "float": 2.0},
        "kind": {"double": 1.0},
        "bigfloat": {"float": 1e300}
    })";
    WriteFile(File(), original);
    PreferenceStore store(folder_);
    EXPECT_EQ(store.GetInt("good"), 3);
    EXPECT_EQ(store.GetString("text"), "ok");
    for (const char* key : {"word", "huge", "fraction", "untyped", "two", "kind", "bigfloat"}) {
        EXPECT_FALSE(store.Has(key)) << key;
        EXPECT_TRUE(Log::Contains(std::string("dropped entry \"") + key + "\"")) << key;
    }
    // The untouched original is kept as well, so the dropped entries can still be recovered by
    // hand.
    EXPECT_EQ(ReadFile(folder_ / "prefs.json.broken-1"), original);
    // The readable entries are written back at once, so the next start is clean.
    Log::ClearCapture();
    // The first store is still alive and was never flushed here, so the cleaned file must have
    // been written while loading.
    PreferenceStore again(folder_);
    EXPECT_EQ(again.GetInt("good"), 3);
    EXPECT_FALSE(Log::Contains("dropped"));
}

// A plain file in the folder's place makes each write fail. The store stays dirty after a failure,
// which is what lets a later flush try again.
TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedOnceAndRetried) {
    fs::path blocked = folder_ / "data";
    WriteFile(blocked, "a file where the data folder should be");
    PreferenceStore store(blocked);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    int lines = 0;
    for (const auto& line : Log::Captured()) {
        if (line.text.find("cannot write preference file") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("a"), 1) << "the value stays in memory";

    fs::remove(blocked);
    // With the obstacle gone there is no folder at all, so the flush must create it before
    // writing.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(blocked).GetInt("a"), 1);
}

// An installation lasts as long as its object, and its end brings back the one before it, so they
// have to end in reverse order, as nested scopes do.
TEST_F(PreferenceStoreTest, InstallationsNestAndTheFallbackIsNeverNull) {
    PreferenceStore outer;
    PreferenceStore inner;
    {
        PreferenceStore::Installation a(outer);
        EXPECT_EQ(&PreferenceStore::Installed(), &outer);
        {
            PreferenceStore::Installation b(inner);
            EXPECT_EQ(&PreferenceStore::Installed(), &inner);
        }
        EXPECT_EQ(&PreferenceStore::Installed(), &outer);
    }
    Log::ClearCapture();
    PreferenceStore& fallback = PreferenceStore::Installed();
    EXPECT_NE(&fallback, &outer);
    EXPECT_NE(&fallback, &inner);
    EXPECT_TRUE(Log::Contains("no preference store is installed"));
    fallback.SetInt("x", 1);
    // Both calls must reach the same fallback, or the value would be lost in between.
    EXPECT_EQ(PreferenceStore::Installed().GetInt("x"), 1);
    // The fallback outlives this test, so its value is removed to keep it from other tests.
    fallback.DeleteAll();
}

}  // namespace
