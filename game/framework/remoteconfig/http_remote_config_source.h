#pragma once
// Remote values served as one JSON document by a configuration server and fetched with HTTP GET.
// Any answer but 200 with a valid document is a failure that names the address and the reason.
#include <map>
#include <memory>
#include <string>

#include "engine/platform/http_client.h"
#include "game/framework/remoteconfig/remote_config_source.h"

namespace VedazEvarav::RemoteConfig {

class HttpRemoteConfigSource final : public RemoteConfigSource {
public:
    HttpRemoteConfigSource(std::unique_ptr<engine::HttpClient> client, std::string url);
    ~HttpRemoteConfigSource() override;

    std::string Describe() const override { return url_; }
    SourceFetchId Fetch(double transportTimeoutSeconds, std::function<void(SourceResult)> done) override;
    void Cancel(SourceFetchId id) override;

private:
    SourceResult Interpret(const engine::HttpResponse& response) const;

    std::unique_ptr<engine::HttpClient> client_;
    std::string url_;
    SourceFetchId nextId_ = 1;
    std::map<SourceFetchId, engine::HttpRequestId> requests_;
};

}  // namespace VedazEvarav::RemoteConfig
