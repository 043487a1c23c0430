#pragma once
// The app's way in to remote configuration: picks the source that `--remote-config` names and
// connects the run's RemoteConfigManager to the scene and the wall clock.
//
//   engine::VirtualClock clock;  // or SystemClock in the window
//   engine::Scene scene;
//   auto remoteConfig = VedazEvarav::RemoteConfig::ConnectRemoteConfig(scene, clock, {args.remoteConfig, dataDir});
//   ...run the frames; the connection ends before the scene does...
//
// Until the consent manager exists, start-up makes the A/B-test fetch itself (forced), so the game
// never waits for a fetch nobody starts:
//   VedazEvarav::RemoteConfig::RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(true);
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/framework/remoteconfig/remote_config_manager.h"
#include "game/framework/remoteconfig/remote_config_source.h"

namespace engine {
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::RemoteConfig {

struct RemoteConfigOptions {
    // `--remote-config`: an http:// or https:// address, or a file; none means the content
    // folder's settings/remote_config.json.
    std::optional<std::string> remoteConfig;
    // When set, fetched and active values are kept in <dataFolder>/remote_config_cache.json and
    // taken back by the next run (fetches then honour the cache expiry across runs).
    std::filesystem::path dataFolder;
    bool developmentBuild = false;
    // Headless: an HTTP answer that comes within the fetch's time-out (real time) is waited for,
    // so it lands on the same frame on every machine.
    bool waitForAnswers = false;
    // The analytics services' readiness wait; none: the stand-in that is always ready.
    CloudReadiness* cloud = nullptr;
};

// Disconnects the manager when it goes, which must be before the scene and the clock.
class RemoteConfigConnection {
public:
    explicit RemoteConfigConnection(RemoteConfigManager& manager) : manager_(&manager) {}
    RemoteConfigConnection(RemoteConfigConnection&& other) noexcept : manager_(std::exchange(other.manager_, nullptr)) {}
    RemoteConfigConnection& operator=(RemoteConfigConnection&&) = delete;
    RemoteConfigConnection(const RemoteConfigConnection&) = delete;
    RemoteConfigConnection& operator=(const RemoteConfigConnection&) = delete;
    ~RemoteConfigConnection() {
        if (manager_) manager_->Disconnect();
    }
    RemoteConfigManager& Manager() const { return *manager_; }

private:
    RemoteConfigManager* manager_;
};

bool IsRemoteConfigAddress(std::string_view text);

// The source `remoteConfig` names (see RemoteConfigOptions).
// `answerWaitSeconds` more than 0: an HTTP source waits that long, in real time, for each answer.
std::unique_ptr<RemoteConfigSource> MakeRemoteConfigSource(engine::Scene& scene, const std::optional<std::string>& remoteConfig,
                                                           double answerWaitSeconds = 0.0);

// Connects `manager` (by default the run's one, RemoteConfigManager::Instance()).
[[nodiscard]] RemoteConfigConnection ConnectRemoteConfig(engine::Scene& scene, engine::WallClock& clock, const RemoteConfigOptions& options,
                                                         RemoteConfigManager& manager);
[[nodiscard]] RemoteConfigConnection ConnectRemoteConfig(engine::Scene& scene, engine::WallClock& clock, const RemoteConfigOptions& options);

}  // namespace VedazEvarav::RemoteConfig
