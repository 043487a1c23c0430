/*
 * Each Fetch sends one GET and files the client's request id under an id of its own, which Cancel
 * uses to find the request again. An answer drops its entry, then goes through Interpret, which
 * turns the response into values or an error that begins with the URL. The status becomes
 * Completed only after the document has parsed.
 */
#include "game/framework/remoteconfig/http_remote_config_source.h"

#include "game/framework/remoteconfig/remote_config_document.h"

namespace VedazEvarav::RemoteConfig {

HttpRemoteConfigSource::HttpRemoteConfigSource(std::unique_ptr<engine::HttpClient> client, std::string url)
    : client_(std::move(client)), url_(std::move(url)) {}

// The client goes first and takes every pending answer with it.
HttpRemoteConfigSource::~HttpRemoteConfigSource() { client_.reset(); }

SourceResult HttpRemoteConfigSource::Interpret(const engine::HttpResponse& response) const {
    SourceResult result;
    switch (response.outcome) {
        case engine::HttpOutcome::TimedOut:
            result.error = url_ + ": " + response.error;
            return result;
        case engine::HttpOutcome::Failed:
            result.error = url_ + ": " + response.error;
            return result;
        case engine::HttpOutcome::Received: break;
    }
    // Other success codes are refused too: a 204 ends here as an error and its body is not parsed.
    if (response.status != 200) {
        result.error = url_ + ": the server answered HTTP " + std::to_string(response.status);
        return result;
    }
    auto parsed = ParseRemoteConfigDocument(response.body, url_);
    if (auto* error = std::get_if<DocumentError>(&parsed)) {
        result.error = error->message;
        return result;
    }
    result.status = SourceStatus::Completed;
    result.values = std::move(std::get<RemoteValues>(parsed));
    return result;
}

SourceFetchId HttpRemoteConfigSource::Fetch(double transportTimeoutSeconds, std::function<void(SourceResult)> done) {
    const SourceFetchId id = nextId_++;
    engine::HttpRequest request;
    request.url = url_;
    request.timeoutSeconds = transportTimeoutSeconds;
    // The client never calls back after this source (and so the client) is gone.
    requests_[id] = client_->Get(std::move(request), [this, id, done = std::move(done)](engine::HttpResponse response) {
        // Erased before the handler runs, so a Cancel of this id from inside it finds nothing and
        // does not reach the client.
        requests_.erase(id);
        if (done) done(Interpret(response));
    });
    return id;
}

void HttpRemoteConfigSource::Cancel(SourceFetchId id) {
    auto it = requests_.find(id);
    // An id that was already answered or cancelled has no entry, so cancelling it again does
    // nothing.
    if (it == requests_.end()) return;
    client_->Cancel(it->second);
    requests_.erase(it);
}

}  // namespace VedazEvarav::RemoteConfig
