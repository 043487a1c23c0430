// Fetches honour the cache expiry on the wall clock; activation makes fetched values current, also
// after a failed fetch; with a cache file, values outlast the run.
#include <gtest/gtest.h>

#include "game/framework/remoteconfig/file_remote_config_source.h"
#include "game/kit/application_status_detector.h"
#include "remote_config_run.h"

namespace wattway_test {
namespace {

using VedazEvarav::EngineTimeSpan;
using VedazEvarav::TimeUnit;

// The folder is declared before the run, so it is destroyed after it and the file is there as long
// as the source may read it.
struct FileRun {
    TempFolder folder;
    std::filesystem::path file;
    RemoteConfigRun run;

    // Without a cache file the path stays empty. The path of the values file is kept so that tests
    // can delete it or connect to it again.
    explicit FileRun(const std::string& document, std::filesystem::path cacheFile = {}) {
        file = folder.Write("values.json", document);
        rc::RemoteConfigManager::Services services;
        services.cacheFile = std::move(cacheFile);
        run.Connect(std::make_unique<rc::FileRemoteConfigSource>(run.scene, file), services);
    }
    // Changes the file only. The manager does not notice until a fetch really goes to the source.
    void Rewrite(const std::string& document) { folder.Write("values.json", document); }
    // Returns what the callback reported, or false if it did not come within three frames. The
    // callback writes to a local variable, so it must not arrive after this method has returned.
    bool FetchAndActivate(const EngineTimeSpan& expiry) {
        bool activated = false;
        run.manager.FetchAsyncAndActivateFetched(expiry, [&](bool ok) { activated = ok; });
        run.Step(3);
        return activated;
    }
};

TEST(RemoteConfigCache, FetchedValuesServeUntilTheyExpire) {
    FileRun f(R"({"skin_price": 1})");
    const EngineTimeSpan twelveHours{TimeUnit::Hours, 12};
    ASSERT_TRUE(f.FetchAndActivate(twelveHours));
    EXPECT_EQ(f.run.manager.GetInt("skin_price", 0), 1);

    f.Rewrite(R"({"skin_price": 2})");
    ASSERT_TRUE(f.FetchAndActivate(twelveHours));
    // The call still reports success, because values from the cache count as fetched.
    EXPECT_EQ(f.run.manager.GetInt("skin_price", 0), 1);  // younger than 12 hours: the cache answers

    ASSERT_TRUE(f.FetchAndActivate({TimeUnit::Seconds, 0}));
    EXPECT_EQ(f.run.manager.GetInt("skin_price", 0), 2);  // no expiry: always the source

    f.Rewrite(R"({"skin_price": 3})");
    // Moves the clock on by 43200 s without running frames, so the last fetch is at least 12 hours
    // old and the source is asked again.
    f.run.clock.Advance(12 * 3600.0);
    ASSERT_TRUE(f.FetchAndActivate(twelveHours));
    EXPECT_EQ(f.run.manager.GetInt("skin_price", 0), 3);
}

TEST(RemoteConfigCache, DevelopmentBuildsAlwaysAskTheSource) {
    FileRun f(R"({"skin_price": 1})");
    rc::RemoteConfigManager::Services dev;
    dev.developmentBuild = true;
    // Connects a second time, which replaces the services given in the constructor with those of a
    // development build.
    f.run.Connect(std::make_unique<rc::FileRemoteConfigSource>(f.run.scene, f.file), dev);
    bool activated = false;
    f.run.manager.FetchAsyncAndActivateFetched([&](bool ok) { activated = ok; });
    f.run.Step(3);
    f.Rewrite(R"({"skin_price": 2})");
    // No expiry is passed and only a few frames have gone by, so an ordinary build would answer
    // from the cache with 1.
    f.run.manager.FetchAsyncAndActivateFetched([&](bool ok) { activated = ok; });
    f.run.Step(3);
    EXPECT_TRUE(activated);
    EXPECT_EQ(f.run.manager.GetInt("skin_price", 0), 2);
}

TEST(RemoteConfigCache, AFailedFetchStillActivatesWhatWasFetchedBefore) {
    FileRun f(R"({"skin_price": 7})");
    // Starts as Canceled, so None can only come from the callback.
    rc::Error first = rc::Error::Canceled;
    // Fetches without activating. The 7 is held back and becomes current only through the
    // activation below.
    f.run.manager.FetchAsync([&](rc::Error e) { first = e; });
    f.run.Step(2);
    ASSERT_EQ(first, rc::Error::None);

    std::filesystem::remove(f.file);
    bool activated = false;
    // An expiry of 0 forces the fetch to the source, whose file is gone. The callback still gets
    // true, since there were fetched values to activate.
    f.run.manager.FetchAsyncAndActivateFetched({TimeUnit::Seconds, 0}, [&](bool ok) { activated = ok; });
    f.run.Step(3);
    EXPECT_TRUE(activated);
    EXPECT_EQ(f.run.manager.GetInt("skin_price", 0), 7);
}

TEST(RemoteConfigCache, ValuesFetchedLateInARunTakeEffectAtTheNextStart) {
    // The cache and the values file are kept in separate folders and outlive the runs, which share
    // them through connect.
    TempFolder data, values;
    const auto cacheFile = data.Path() / "remote_config_cache.json";
    const auto file = values.Write("values.json", R"({"skin_price": 4})");
    auto connect = [&](RemoteConfigRun& run) {
        rc::RemoteConfigManager::Services services;
        services.cacheFile = cacheFile;
        run.Connect(std::make_unique<rc::FileRemoteConfigSource>(run.scene, file), services);
    };
    {
        RemoteConfigRun first;
        connect(first);
        // Nothing asks for an activation in this run, so 4 is fetched but not yet current when the
        // quit notice comes.
        first.manager.FetchAsync([](rc::Error) {});
        first.Step(2);
        VedazEvarav::ApplicationStatusDetector::NotifyQuit();
        // The status is shared by the whole process, so it is reset before the next run starts.
        VedazEvarav::ApplicationStatusDetector::ResetStatus();
    }
    // The file now says 6 while the cache holds 4, which tells the two apart in the run below.
    values.Write("values.json", R"({"skin_price": 6})");
    {
        RemoteConfigRun second;
        connect(second);
        EXPECT_EQ(second.manager.GetInt("skin_price", 0), 4);  // active from the start
        second.Step(5);
        rc::Error result = rc::Error::Canceled;
        // The callback ignores its flag, so result shows only that it was called.
        second.manager.FetchAsyncAndActivateFetched([&](bool) { result = rc::Error::None; });
        second.Step(3);
        EXPECT_EQ(result, rc::Error::None);
        EXPECT_EQ(second.manager.GetInt("skin_price", 0), 4);  // the cached fetch is still fresh
    }
    {
        // Cached values of another source are not taken.
        RemoteConfigRun other;
        rc::RemoteConfigManager::Services services;
        services.cacheFile = cacheFile;
        // Same cache file but another values file. Had the cache been taken, the read would give 4
        // and not the default 0.
        other.Connect(std::make_unique<rc::FileRemoteConfigSource>(other.scene, values.Write("other.json", "{}")), services);
        EXPECT_EQ(other.manager.GetInt("skin_price", 0), 0);
    }
    // The temporary stream closes here, so the third run finds the broken text complete on disk.
    std::ofstream(cacheFile, std::ios::trunc) << "{ broken";
    RemoteConfigRun third;
    connect(third);
    EXPECT_EQ(third.manager.GetInt("skin_price", 0), 0);
    EXPECT_TRUE(engine::Log::Contains("moved aside"));
    // The unreadable cache is kept under a new name, and the run goes on with defaults.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "remote_config_cache.json.broken-1"));
}

}  // namespace
}  // namespace wattway_test
