#pragma once
// Remote values read from a JSON file on this machine (by default the content folder's
// settings/remote_config.json): the stand-in for a configuration server that needs no network.
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "game/framework/remoteconfig/remote_config_source.h"

namespace engine {
class Scene;
}

namespace VedazEvarav::RemoteConfig {

class FileRemoteConfigSource final : public RemoteConfigSource {
public:
    FileRemoteConfigSource(engine::Scene& scene, std::filesystem::path file);
    ~FileRemoteConfigSource() override;

    std::string Describe() const override;
    // The file is read at once; the answer waits for a later frame like any other.
    SourceFetchId Fetch(double transportTimeoutSeconds, std::function<void(SourceResult)> done) override;
    void Cancel(SourceFetchId id) override;

private:
    SourceResult Read() const;

    engine::Scene& scene_;
    std::filesystem::path file_;
    SourceFetchId nextId_ = 1;
    // Fetches still to be answered; shared with the queued answers so that a cancelled fetch or a
    // destroyed source answers nothing.
    std::shared_ptr<std::unordered_set<SourceFetchId>> pending_;
};

}  // namespace VedazEvarav::RemoteConfig
