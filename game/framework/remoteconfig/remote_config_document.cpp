/*
 * Parses the text, requires an object at the top and copies its entries into a map by key. One bad
 * entry rejects the whole document, so the caller gets either the full set of values or an error
 * that begins with the origin.
 */
#include "game/framework/remoteconfig/remote_config_document.h"

#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace VedazEvarav::RemoteConfig {

std::variant<RemoteValues, DocumentError> ParseRemoteConfigDocument(std::string_view text, std::string_view origin) {
    const std::string where(origin);
    engine::JsonRead read = engine::ParseJson(text);
    if (!read.Ok()) return DocumentError{where + ": " + read.error};
    for (const std::string& key : read.duplicateKeys) engine::Log::Warning(where + ": the key " + key + " is given twice; the last one is kept");
    const nlohmann::json& document = *read.value;
    if (!document.is_object()) return DocumentError{where + ": the remote values must be one JSON object of key and value"};
    RemoteValues values;
    for (const auto& [key, value] : document.items()) {
        if (key.empty()) return DocumentError{where + ": an entry has an empty key"};
        if (value.is_null() || value.is_binary()) {
            return DocumentError{where + ": entry \"" + engine::Excerpt(key) + "\": null is not a value (leave the key out to use the game's default)"};
        }
        // No repeated key reaches this point, since a parsed JSON object holds each key once;
        // duplicates in the text were only warned about above.
        values.emplace(key, RemoteValue(value));
    }
    return values;
}

}  // namespace VedazEvarav::RemoteConfig
