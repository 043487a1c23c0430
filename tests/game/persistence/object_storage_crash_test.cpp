// A writer of object storage killed at random moments must always leave a file that reads back
// whole: the keys of one complete save, never a broken file and never an older state than seen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random_source.h"
#include "engine/platform/folders.h"
#include "game/persistence/data_path.h"
#include "game/persistence/key_value_store.h"
#include "game/persistence/object_storage.h"
#include "tests/support/killed_writer.h"

namespace {

namespace fs = std::filesystem;
using VedazEvarav::Storages::FixedDataPath;
using VedazEvarav::Storages::KeyValueStore;
using VedazEvarav::Storages::ObjectStorage;

// Text that belongs to exactly one n and varies in length, so a mix of two writes shows.
std::string Payload(int n) { return std::string(300 + (n % 40) * 50, static_cast<char>('a' + n % 26)) + "#" + std::to_string(n); }

void WriteForever(const fs::path& folder, const std::function<void()>& ready) {
    FixedDataPath path(folder);
    ObjectStorage storage("ObjectStorage", &path);
    KeyValueStore kvs("Progress", storage);
    kvs.Load();
    int n = kvs.GetInt("n", 0);
    ready();
    for (;;) {
        ++n;
        kvs.SetMultiKeysScope([&] {
            kvs.Set("n", n);
            kvs.Set("payload", Payload(n));
        });
    }
}

TEST(ObjectStorageCrash, AKilledWriterLeavesTheOldOrTheNewFile) {
    engine::Log::SetEchoToStderr(false);
    const fs::path folder = *engine::MakeTemporaryFolder("wattway-objcrash-");
    engine::RandomSource random(20261225);
    constexpr int kKills = 150;
    int lastN = 0;
    int changes = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Long enough for several saves even in the sanitizer build, whose writer is slow.
        const auto delay = static_cast<useconds_t>(random.Range(0, 12001));
        ASSERT_TRUE(wattway_test::KillWriterMidWrite([&](const auto& ready) { WriteForever(folder, ready); }, delay))
            << "the writer stopped on its own at kill " << kill;

        engine::Log::ClearCapture();
        FixedDataPath path(folder);
        ObjectStorage storage("ObjectStorage", &path);
        KeyValueStore kvs("Progress", storage);
        kvs.Load();
        ASSERT_FALSE(engine::Log::Contains("Fail to parse")) << "broken file after kill " << kill;
        const int n = kvs.GetInt("n", 0);
        ASSERT_GE(n, lastN) << "an older state came back after kill " << kill;
        if (n > 0) {
            ASSERT_EQ(kvs.GetString("payload", ""), Payload(n)) << "mixed state after kill " << kill;
        }
        if (n != lastN) ++changes;
        lastN = n;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
    }
    EXPECT_GT(changes, kKills / 10);
    RecordProperty("newer_states", changes);
    fs::remove_all(folder);
}

}  // namespace
