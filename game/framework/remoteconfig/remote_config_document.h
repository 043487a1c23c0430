#pragma once
// The document a source delivers: one JSON object whose entries are the remote values by key,
//   {"ad_interval": 1, "stage_pattern_id": "Default", "reengagement": ""}
// Booleans, numbers, texts and JSON records and lists are values; anything else rejects the
// document, with an error naming where it came from and the entry.
#include <string>
#include <string_view>
#include <variant>

#include "game/framework/remoteconfig/remote_value.h"

namespace VedazEvarav::RemoteConfig {

struct DocumentError {
    std::string message;
};

// `origin` names the file or address in the error.
std::variant<RemoteValues, DocumentError> ParseRemoteConfigDocument(std::string_view text, std::string_view origin);

}  // namespace VedazEvarav::RemoteConfig
