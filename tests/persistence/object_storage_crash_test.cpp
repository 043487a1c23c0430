// A writer of object storage killed at random moments must always leave a file that reads back
// whole: the keys of one complete save, never a broken file and never an older state than seen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/random_source.h"
#include "engine/platform/folders.h"
#include "game/persistence/data_path.h"
#include "game/persistence/key_value_store.h"
#include "game/persistence/object_storage.h"

namespace {

namespace fs = std::filesystem;
using VedazEvarav::Storages::FixedDataPath;
using VedazEvarav::Storages::KeyValueStore;
using VedazEvarav::Storages::ObjectStorage;

// Text that belongs to exactly one n and varies in length, so a mix of two writes shows.
std::string Payload(int n) { return std::string(300 + (n % 40) * 50, static_cast<char>('a' + n % 26)) + "#" + std::to_string(n); }

[[noreturn]] void WriteForever(const fs::path& folder, int ready) {
    FixedDataPath path(folder);
    ObjectStorage storage("ObjectStorage", &path);
    KeyValueStore kvs("Progress", storage);
    kvs.Load();
    int n = kvs.GetInt("n", 0);
    char byte = 1;
    if (::write(ready, &byte, 1) != 1) _exit(1);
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
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) WriteForever(folder, ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        // Long enough for several saves even in the sanitizer build, whose writer is slow.
        usleep(static_cast<useconds_t>(random.Range(0, 12001)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own at kill " << kill;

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
