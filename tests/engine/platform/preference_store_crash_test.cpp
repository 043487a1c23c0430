// A writer killed at random moments must always leave a save that reads back whole: the values of
// some complete write, never a broken file and never an older state than one seen before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random_source.h"
#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"
#include "tests/support/killed_writer.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PreferenceStore;

// Text that belongs to exactly one n and varies in length, so a mix of two writes shows.
std::string Payload(int n) {
    std::string text(200 + (n % 50) * 40, static_cast<char>('a' + n % 26));
    return text + "#" + std::to_string(n);
}

// Tells the parent through `ready` when it is about to write, so the random delay falls on writes
// and not on starting the process.
void WriteForever(const fs::path& folder, const std::function<void()>& ready) {
    PreferenceStore store(folder);
    int n = store.GetInt("n");
    ready();
    for (;;) {
        ++n;
        store.SetInt("n", n);
        store.SetString("payload", Payload(n));
        store.Flush();
    }
}

TEST(PreferenceStoreCrash, AKilledWriterLeavesTheOldOrTheNewValues) {
    Log::SetEchoToStderr(false);
    const fs::path folder = *engine::MakeTemporaryFolder("wattway-crash-");
    engine::RandomSource random(20240611);
    constexpr int kKills = 200;
    int lastN = 0;
    int changes = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const auto delay = static_cast<useconds_t>(random.Range(0, 3001));
        ASSERT_TRUE(wattway_test::KillWriterMidWrite([&](const auto& ready) { WriteForever(folder, ready); }, delay))
            << "the writer stopped on its own at kill " << kill;

        Log::ClearCapture();
        PreferenceStore store(folder);
        ASSERT_FALSE(Log::Contains("cannot be used")) << "broken save after kill " << kill;
        ASSERT_FALSE(Log::Contains("dropped entry")) << "broken save after kill " << kill;
        int n = store.GetInt("n");
        ASSERT_GE(n, lastN) << "an older state came back after kill " << kill;
        if (n > 0) {
            ASSERT_EQ(store.GetString("payload"), Payload(n)) << "mixed state after kill " << kill;
        }
        if (n != lastN) ++changes;
        lastN = n;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
    }
    // The writer must have been caught between writes and in the middle of them, not only before
    // its first write.
    EXPECT_GT(changes, kKills / 10);
    RecordProperty("newer_states", changes);
    fs::remove_all(folder);
}

}  // namespace
