// The framework's small records in the enciphered preferences: what the file holds, the move of a
// record an earlier build kept in the clear, and records that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/persistence/encrypted_prefs.h"
#include "game/persistence/encrypted_records.h"
#include "storage_fixture.h"

namespace {

using VedazEvarav::IOUtility::EncryptedPrefs;
using VedazEvarav::IOUtility::EncryptedRecords;

class EncryptedRecordsTest : public wattway_test::SaveFolderTest {
protected:
    // The prefs file as the next run reads it, written by the store before it is dropped.
    std::string PrefsFile() {
        Store().Flush();
        return ReadFile(folder / "prefs.json");
    }
    static constexpr const char* kRecord = R"({"TotalGames":12,"FirstLogin":"20260101"})";
};

TEST_F(EncryptedRecordsTest, ARecordReadsBackInTheNextRunAndTheFileHoldsNothingInTheClear) {
    EXPECT_TRUE(EncryptedRecords::Save("UserData", kRecord));
    const std::string file = ReadFile(folder / "prefs.json");  // Save wrote it: no flush needed
    for (const char* plain : {"UserData", "TotalGames", "12", "20260101"}) EXPECT_EQ(file.find(plain), std::string::npos) << plain;
    OpenStore();
    EXPECT_EQ(EncryptedRecords::Load("UserData"), kRecord);
    EncryptedRecords::Delete("UserData");
    OpenStore();
    EXPECT_FALSE(EncryptedRecords::Load("UserData"));
}

TEST_F(EncryptedRecordsTest, ARecordInTheClearIsMovedInOnceAndKept) {
    Store().SetString("UserData", kRecord);
    Store().SetString("CoinNum", "other plain values stay");
    OpenStore();
    EXPECT_EQ(EncryptedRecords::Load("UserData"), kRecord);
    // Moved in the same write that read it: the next run finds it enciphered without any save.
    OpenStore();
    EXPECT_FALSE(Store().Has("UserData"));
    EXPECT_EQ(Store().GetString("CoinNum"), "other plain values stay");
    EXPECT_EQ(PrefsFile().find("TotalGames"), std::string::npos);
    EXPECT_EQ(EncryptedRecords::Load("UserData"), kRecord);
    EXPECT_TRUE(engine::Log::Contains("moved into the enciphered store"));
}

// Each unusable form reads as absent, goes aside as a file naming the record, and a new save
// starts cleanly.
TEST_F(EncryptedRecordsTest, UnusableRecordsAreMovedAsideAndReadAsAbsent) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceStore&)> plant;
        const char* asideHolds;  // a fragment of the aside file
        std::optional<std::string> stillReads;
    };
    const Case cases[] = {
        {"not enciphered", [](engine::PreferenceStore& s) { s.SetString(EncryptedPrefs::StoredKey("UserData"), "not base64 at all"); },
         "not base64 at all", std::nullopt},
        {"the plain entry is a number", [](engine::PreferenceStore& s) { s.SetInt("UserData", 7); }, "\"int\":7", std::nullopt},
        {"a plain entry beside the enciphered one",
         [](engine::PreferenceStore& s) {
             EncryptedPrefs::SetEncryptedString("UserData", kRecord);
             s.SetString("UserData", "older plain copy");
         },
         "older plain copy", std::string(kRecord)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncryptedPrefs::DeleteAll();
        std::filesystem::remove(folder / "UserData.broken-1");
        c.plant(Store());
        OpenStore();
        engine::Log::ClearCapture();
        EXPECT_EQ(EncryptedRecords::Load("UserData"), c.stillReads);
        EXPECT_TRUE(engine::Log::Contains("moved aside to"));
        EXPECT_NE(ReadFile(folder / "UserData.broken-1").find(c.asideHolds), std::string::npos) << ReadFile(folder / "UserData.broken-1");
        EXPECT_FALSE(Store().Has("UserData"));
        EXPECT_TRUE(EncryptedRecords::Save("UserData", "new"));
        OpenStore();
        EXPECT_EQ(EncryptedRecords::Load("UserData"), "new");
    }
}

TEST_F(EncryptedRecordsTest, AReaderThatRefusesTheRecordMovesItAsideWithoutOverwritingEarlierCopies) {
    for (int i = 1; i <= 2; ++i) {
        EncryptedRecords::Save("AdData", "broken " + std::to_string(i));
        EXPECT_EQ(EncryptedRecords::MoveAside("AdData", "it is not an ad counter record"), folder / ("AdData.broken-" + std::to_string(i)));
        EXPECT_FALSE(EncryptedRecords::Load("AdData"));
    }
    EXPECT_TRUE(engine::Log::Contains("it is not an ad counter record"));
    EXPECT_FALSE(EncryptedRecords::MoveAside("AdData", "nothing there")) << "nothing to move";
}

}  // namespace
