#pragma once
// The remote configuration service: in-app defaults, fetch with a cache expiry, activation of what
// was fetched, and reads by key. It keeps three sets of values: the defaults, the last fetched
// values and the active values (what reads see, before the defaults). Fetched values come from a
// source (a file or a server); with a cache file they, and the active values, outlast the run, so
// values fetched late in one run can take effect at the next start.
//
// Answers always come on the main thread on a later frame, never inside the call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/remoteconfig/remote_config_source.h"
#include "game/framework/remoteconfig/remote_value.h"

namespace engine {
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::RemoteConfig {

// How a fetch task ended.
enum class ServiceFetchStatus { Completed, Canceled, Faulted };

using ServiceFetchId = std::uint64_t;

class RemoteConfigService {
public:
    // Its name in log lines.
    static constexpr const char* kName = "RemoteConfigService";

    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Joins the run. With a cache file, the values it holds for this same source are taken back.
    void Connect(engine::Scene& scene, engine::WallClock& clock, std::unique_ptr<RemoteConfigSource> source,
                 std::filesystem::path cacheFile = {});
    // Leaves the run: fetches still running and answers not yet delivered are dropped.
    void Disconnect();
    bool Connected() const { return source_ != nullptr; }
    std::string SourceName() const;

    void SetDefaults(RemoteValues defaults) { defaults_ = std::move(defaults); }

    // Fetched values younger than `cacheExpirationSeconds` answer the fetch without asking the
    // source; 0 or less always asks. A failed fetch keeps the values fetched before.
    ServiceFetchId Fetch(double cacheExpirationSeconds, double transportTimeoutSeconds,
                         std::function<void(ServiceFetchStatus, const std::string& error)> done);
    // Its `done` never runs.
    void CancelFetch(ServiceFetchId id);

    // Makes the last fetched values the active ones; `done(true)` once they are. False when the
    // service is not connected (then nothing changes).
    void Activate(std::function<void(bool)> done);
    // The same, at once, for the end of the run where no later frame comes.
    void ActivateNow();

    // Keys that a read finds: active values and defaults.
    bool Knows(std::string_view key) const;
    std::vector<std::string> Keys() const;
    // The active value, else the default, else none.
    std::optional<RemoteValue> Value(std::string_view key) const;

    // When the fetched values were fetched (wall-clock seconds), none before any fetch.
    std::optional<double> FetchedAt() const { return fetchedAt_; }

private:
    void Later(std::function<void()> action);
    void LoadCache();
    void SaveCache() const;

    engine::Scene* scene_ = nullptr;
    engine::WallClock* clock_ = nullptr;
    std::unique_ptr<RemoteConfigSource> source_;
    std::filesystem::path cacheFile_;
    // Reset when leaving the run; queued answers hold it weakly and do nothing once it is gone.
    std::shared_ptr<int> life_;

    RemoteValues defaults_;
    std::optional<RemoteValues> fetched_;
    std::optional<double> fetchedAt_;
    RemoteValues active_;

    ServiceFetchId nextFetch_ = 1;
    std::map<ServiceFetchId, SourceFetchId> running_;  // fetches waiting for their source
};

}  // namespace VedazEvarav::RemoteConfig
