/*
 * Finds the JSON file for a settings asset, parses it and hands its top-level object to the
 * caller's callback through a SettingsReader. Each failure on the way logs a line and returns
 * before the callback runs, so the settings object keeps the values it was built with.
 * SettingsObject::Instance() calls this with its slot already filled, and the callback writes
 * straight into that object.
 */
#include "engine/platform/settings_asset.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/json_file.h"
#include "engine/platform/resources.h"

namespace engine {

void LoadSettingsAsset(const char* assetName, const std::function<void(SettingsReader&)>& read) {
    const std::string name = assetName;
    const std::filesystem::path path = Resources::ContentPath("settings/" + name + ".json");
    JsonFileRead file = ReadJsonFile(path);
    if (file.status == FileReadStatus::Missing) {
        Log::Warning("can't loaded " + name + " because not found file in " + path.parent_path().string() + "/");
        return;
    }
    if (file.status == FileReadStatus::Failed) {
        Log::Error("settings file " + path.string() + " cannot be read (" + file.error + "); using defaults");
        return;
    }
    if (!file.Ok()) {
        Log::Error("settings file " + path.string() + " is " + file.error + "; using defaults");
        return;
    }
    for (const std::string& key : file.duplicateKeys) Log::Warning("settings file " + path.string() + ": " + key + " is given twice; the last one is kept");
    const nlohmann::json& doc = *file.value;
    if (!doc.is_object()) {
        Log::Error("settings file " + path.string() + " should hold a JSON object; using defaults");
        return;
    }
    // The reader keeps a pointer into file.value, so file has to stay alive until the unknown
    // fields are reported.
    SettingsReader reader(doc, path.string());
    read(reader);
    reader.ReportUnknownFields();
}

}  // namespace engine
