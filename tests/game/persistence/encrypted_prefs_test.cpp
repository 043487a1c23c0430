/*
 * Checks that typed values and whole objects written through the enciphered preferences read back
 * after the store is reopened, and that the file shows neither their keys nor their contents. The
 * tests share the fixture's save folder, and OpenStore begins the next run on it. Entries are
 * damaged on purpose at several layers, from the Base64 text to the JSON shape, to show that one
 * unusable entry reads as missing while its neighbour survives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/persistence/enc.h"
#include "game/persistence/encrypted_prefs.h"
#include "storage_fixture.h"

namespace {

using VedazEvarav::IOUtility::EncryptedPrefs;

// nlohmann finds the two converters below by argument-dependent lookup, so they must stay in the
// same namespace as this type.
struct Record {
    int count = 0;
    std::string name;
};
void to_json(nlohmann::json& j, const Record& r) { j = {{"count", r.count}, {"name", r.name}}; }
// at() throws on a missing member and on JSON that is no object, which is how a text such as [1,2]
// fails to become a Record.
void from_json(const nlohmann::json& j, Record& r) {
    j.at("count").get_to(r.count);
    j.at("name").get_to(r.name);
}

class EncryptedPrefsTest : public wattway_test::SaveFolderTest {};

TEST_F(EncryptedPrefsTest, EntriesReadBackInTheNextRunAndShowNothingInTheClear) {
    EncryptedPrefs::SetEncryptedInt("AdCount", -42);
    EncryptedPrefs::SetEncryptedFloat("Ratio", 0.1f);
    EncryptedPrefs::SetEncryptedBool("Vibration", false);
    EncryptedPrefs::SetEncryptedString("Name", "プラグ");
    // No flush stands between this save and the reading of the file, so the save itself has to
    // write prefs.json.
    EXPECT_TRUE(EncryptedPrefs::SaveEncryptedObject("UserData", Record{7, "seven"}));
    const std::string file = ReadFile(folder / "prefs.json");
    for (const char* plain : {"AdCount", "-42", "Ratio", "Vibration", "UserData", "seven", "count"}) {
        EXPECT_EQ(file.find(plain), std::string::npos) << plain << " stands in the clear in " << file;
    }

    OpenStore();
    EXPECT_TRUE(EncryptedPrefs::HasEncryptedKey("UserData"));
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("AdCount", 0), -42);
    // The comparison is exact: the stored text must carry enough digits to give the same float
    // again.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedFloat("Ratio", 0.0f), 0.1f);
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("Vibration", true));
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString("Name", ""), "プラグ");
    std::optional<Record> record = EncryptedPrefs::LoadEncryptedObject<Record>("UserData");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->count, 7);
    EXPECT_EQ(record->name, "seven");

    EncryptedPrefs::DeleteEncryptedKey("UserData");
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("UserData"));
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedObject<Record>("UserData"), std::nullopt);
}

TEST_F(EncryptedPrefsTest, TextFormsAndDefaults) {
    // The stored texts are the framework's: a bool is "1" or "0" and nothing else counts as true.
    EncryptedPrefs::SetEncryptedString("flag", "true");
    // A text that is present but not "1" gives false, not the default, whereas an unreadable int
    // below falls back to its default: "12abc" gives 5, not 12.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("flag", true));
    EncryptedPrefs::SetEncryptedBool("flag", true);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString("flag", ""), "1");
    EncryptedPrefs::SetEncryptedString("number", "12abc");
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("number", 5), 5);
    EncryptedPrefs::SetEncryptedFloat("big", 1e20f);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString("big", ""), "1e+20");

    // Clears the dirty mark, so that the check further down tells whether the loads in between
    // changed the store.
    Store().Flush();
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("absent", 3), 3);
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("absent")) << "a load alone writes nothing";
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedString("absentText", ""), "");
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("absentText")) << "an empty text is not saved";
    EXPECT_FALSE(Store().IsDirty());
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedInt("absent", 3), 3);
    EXPECT_TRUE(EncryptedPrefs::HasEncryptedKey("absent"));
    EXPECT_FALSE(Store().IsDirty()) << "a save writes the file at once";
}

TEST_F(EncryptedPrefsTest, ADamagedEntryReadsAsAbsentAndLeavesTheOthers) {
    const VedazEvarav::Enc foreign("a pass of another build", "another salt");
    struct Case {
        const char* label;
        // Takes the key as the store holds it, since the plain name would not find the entry. The
        // two JSON cases ignore it and write through the cipher, so that deciphering succeeds and
        // only the parsing can fail.
        std::function<void(engine::PreferenceStore&, const std::string& storedKey)> damage;
    };
    const Case cases[] = {
        {"garbage Base64", [](auto& s, const std::string& k) { s.SetString(k, "@@@@ not base64 @@@@"); }},
        {"bad padding", [&](auto& s, const std::string& k) { s.SetString(k, foreign.EncryptString("{\"count\":1}")); }},
        {"truncated", [](auto& s, const std::string& k) { s.SetString(k, s.GetString(k).substr(0, 10)); }},
        {"wrong entry type", [](auto& s, const std::string& k) { s.SetInt(k, 12); }},
        {"not JSON", [](auto&, const std::string&) { EncryptedPrefs::SetEncryptedString("UserData", "{\"count\":"); }},
        {"JSON of another shape", [](auto&, const std::string&) { EncryptedPrefs::SetEncryptedString("UserData", "[1,2]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Written afresh in each round, which undoes the damage of the round before.
        EncryptedPrefs::SaveEncryptedObject("UserData", Record{1, "one"});
        EncryptedPrefs::SaveEncryptedInt("AdCount", 9);
        c.damage(Store(), EncryptedPrefs::StoredKey("UserData"));
        Store().Flush();
        OpenStore();
        // Cleared after reopening, so the message looked for below can only come from the load.
        engine::Log::ClearCapture();
        EXPECT_EQ(EncryptedPrefs::LoadEncryptedObject<Record>("UserData"), std::nullopt);
        EXPECT_TRUE(engine::Log::Contains("key:UserData")) << "the damage is logged";
        EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("AdCount", 0), 9) << "the other entries are kept";
    }
}

}  // namespace
