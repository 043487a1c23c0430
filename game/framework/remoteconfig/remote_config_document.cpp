#include "game/framework/remoteconfig/remote_config_document.h"

namespace VedazEvarav::RemoteConfig {

std::variant<RemoteValues, DocumentError> ParseRemoteConfigDocument(std::string_view text, std::string_view origin) {
    const std::string where(origin);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return DocumentError{where + ": not valid JSON: " + e.what()};
    }
    if (!document.is_object()) return DocumentError{where + ": the remote values must be one JSON object of key and value"};
    RemoteValues values;
    for (const auto& [key, value] : document.items()) {
        if (key.empty()) return DocumentError{where + ": an entry has an empty key"};
        if (value.is_null() || value.is_binary()) {
            return DocumentError{where + ": entry \"" + key + "\": null is not a value (leave the key out to use the game's default)"};
        }
        values.emplace(key, RemoteValue(value));
    }
    return values;
}

}  // namespace VedazEvarav::RemoteConfig
