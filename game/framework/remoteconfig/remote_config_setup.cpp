/*
 * Chooses where remote values come from and joins a manager to the run with them.
 * ConnectRemoteConfig turns the options into the manager's services, builds the source and returns
 * a connection whose destruction disconnects the manager, so the caller must hold it for as long
 * as the values are to be fetched.
 */
#include "game/framework/remoteconfig/remote_config_setup.h"

#include "engine/platform/http_client.h"
#include "engine/platform/resources.h"
#include "game/framework/remoteconfig/file_remote_config_source.h"
#include "game/framework/remoteconfig/http_remote_config_source.h"

namespace VedazEvarav::RemoteConfig {

bool IsRemoteConfigAddress(std::string_view text) { return text.starts_with("http://") || text.starts_with("https://"); }

std::unique_ptr<RemoteConfigSource> MakeRemoteConfigSource(engine::Scene& scene, const std::optional<std::string>& remoteConfig,
                                                           double answerWaitSeconds) {
    if (remoteConfig && IsRemoteConfigAddress(*remoteConfig)) {
        return std::make_unique<HttpRemoteConfigSource>(engine::MakePlatformHttpClient(scene, {answerWaitSeconds}), *remoteConfig);
    }
    std::filesystem::path file = remoteConfig ? std::filesystem::path(*remoteConfig) : engine::Resources::ContentPath("settings/remote_config.json");
    return std::make_unique<FileRemoteConfigSource>(scene, std::move(file));
}

RemoteConfigConnection ConnectRemoteConfig(engine::Scene& scene, engine::WallClock& clock, const RemoteConfigOptions& options,
                                           RemoteConfigManager& manager) {
    RemoteConfigManager::Services services;
    services.developmentBuild = options.developmentBuild;
    services.cloud = options.cloud;
    // With no data folder, cacheFile stays empty, which turns off both loading and saving of the
    // cache.
    if (!options.dataFolder.empty()) services.cacheFile = options.dataFolder / "remote_config_cache.json";
    // Read once here, so a time-out set on the manager after connecting does not change the
    // source's wait. A 30-second time-out gives 30.0; without waitForAnswers it is 0.0.
    const double wait = options.waitForAnswers ? manager.Timeout().ToTotalSeconds() : 0.0;
    manager.Connect(scene, clock, MakeRemoteConfigSource(scene, options.remoteConfig, wait), std::move(services));
    return RemoteConfigConnection(manager);
}

RemoteConfigConnection ConnectRemoteConfig(engine::Scene& scene, engine::WallClock& clock, const RemoteConfigOptions& options) {
    return ConnectRemoteConfig(scene, clock, options, RemoteConfigManager::Instance());
}

}  // namespace VedazEvarav::RemoteConfig
