// Taking over saves an earlier build kept in the clear, killed at random moments: a record of the
// preferences and a stage-score file are each found afterwards, in one form or the other, holding
// the newest state seen or a later one, never lost and never broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random_source.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"
#include "game/framework/user/score_store.h"
#include "game/persistence/encrypted_prefs.h"
#include "game/persistence/encrypted_records.h"
#include "tests/support/killed_writer.h"

namespace wattway_test {
namespace migration_crash {

namespace fs = std::filesystem;
using VedazEvarav::IOUtility::EncryptedPrefs;
using VedazEvarav::IOUtility::EncryptedRecords;
using VedazEvarav::User::KeyValueScoreStoreRepository;

constexpr const char* kRecord = "UserData";
constexpr const char* kScores = "Normal.MetaData";

// Text that belongs to exactly one n and varies in length, so a mix of two writes shows.
std::string Payload(int n) { return std::to_string(n) + "#" + std::string(200 + (n % 30) * 40, static_cast<char>('a' + n % 26)); }
std::optional<int> NumberOf(const std::optional<std::string>& text) {
    if (!text || text->find('#') == std::string::npos) return std::nullopt;
    const int n = std::stoi(text->substr(0, text->find('#')));
    return *text == Payload(n) ? std::optional(n) : std::nullopt;
}

// What an earlier build writes: both saves in the clear.
void WritePlain(const fs::path& folder, int n) {
    engine::PreferenceStore prefs(folder);
    prefs.SetString(kRecord, Payload(n));
    prefs.Flush();
    const nlohmann::json scores{{"keys", {"n"}}, {"values", {Payload(n)}}};
    engine::EnsureFolder(folder / "ObjectStorage");
    engine::WriteFileAtomically(folder / "ObjectStorage" / kScores, scores.dump());
}

// Reads (and so takes over) both saves as this build does; the numbers they hold.
std::pair<std::optional<int>, std::optional<int>> ReadBoth(const fs::path& folder) {
    engine::PreferenceStore prefs(folder);
    engine::PreferenceStore::Installation installed(prefs);
    const std::optional<int> record = NumberOf(EncryptedRecords::Load(kRecord));
    KeyValueScoreStoreRepository repository(folder);
    const std::optional<int> scores = NumberOf(repository.Get(kScores).Get("n"));
    return {record, scores};
}

// Takes both over, then plays the earlier build writing the next state in the clear, for ever.
void MigrateForever(const fs::path& folder, const std::function<void()>& ready) {
    ready();
    for (;;) {
        const auto [record, scores] = ReadBoth(folder);
        const int n = std::max(record.value_or(0), scores.value_or(0)) + 1;
        {
            engine::PreferenceStore prefs(folder);
            engine::PreferenceStore::Installation installed(prefs);
            EncryptedPrefs::DeleteEncryptedKey(kRecord);
            prefs.SetString(kRecord, Payload(n));
            prefs.Flush();
        }
        const nlohmann::json plain{{"keys", {"n"}}, {"values", {Payload(n)}}};
        engine::WriteFileAtomically(folder / "ObjectStorage" / kScores, plain.dump());
    }
}

TEST(SavesMigrationCrash, AKilledTakeOverLeavesTheOldFormOrTheNew) {
    engine::Log::SetEchoToStderr(false);
    const fs::path folder = *engine::MakeTemporaryFolder("wattway-migcrash-");
    WritePlain(folder, 1);
    engine::RandomSource random(20261226);
    constexpr int kKills = 100;
    int lastRecord = 1, lastScores = 1, changes = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const auto delay = static_cast<useconds_t>(random.Range(0, 15001));
        ASSERT_TRUE(KillWriterMidWrite([&](const auto& ready) { MigrateForever(folder, ready); }, delay)) << "kill " << kill;
        engine::Log::ClearCapture();
        const auto [record, scores] = ReadBoth(folder);
        ASSERT_TRUE(record) << "the record was lost or mixed after kill " << kill;
        ASSERT_TRUE(scores) << "the score file was lost or mixed after kill " << kill;
        ASSERT_GE(*record, lastRecord) << "an older record came back after kill " << kill;
        ASSERT_GE(*scores, lastScores) << "an older score file came back after kill " << kill;
        ASSERT_FALSE(engine::Log::Contains("moved aside")) << "after kill " << kill;
        ASSERT_FALSE(engine::Log::Contains("Fail to parse")) << "after kill " << kill;
        changes += *record != lastRecord;
        lastRecord = *record;
        lastScores = *scores;
    }
    EXPECT_GT(changes, kKills / 10);
    fs::remove_all(folder);
}

}  // namespace migration_crash
}  // namespace wattway_test
