#pragma once
// Where fetched values come from: a JSON file, or a JSON document served over HTTP. A source
// answers each fetch once, on the main thread on a later frame, unless the fetch is cancelled.
#include <cstdint>
#include <functional>
#include <string>

#include "game/framework/remoteconfig/remote_value.h"

namespace VedazEvarav::RemoteConfig {

enum class SourceStatus { Completed, Canceled, Faulted };

struct SourceResult {
    SourceStatus status = SourceStatus::Faulted;
    RemoteValues values;  // when Completed
    std::string error;    // why, when not Completed
};

using SourceFetchId = std::uint64_t;

class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;
    // The file or address, for log lines and to tell cached values of another source apart.
    virtual std::string Describe() const = 0;
    // `transportTimeoutSeconds` bounds the transfer itself (0: no bound). The caller's own deadline
    // is shorter and decides; this only keeps a dead connection from lingering.
    virtual SourceFetchId Fetch(double transportTimeoutSeconds, std::function<void(SourceResult)> done) = 0;
    // Its `done` never runs. Unknown ids are ignored.
    virtual void Cancel(SourceFetchId id) = 0;
};

}  // namespace VedazEvarav::RemoteConfig
