/*
 * Holds the parts of the asset cache that don't depend on the asset type: name and folder checks,
 * the folder half of the cache key, and file access for settings records. GetAsset runs both
 * checks before it builds a key or calls a loader.
 */
#include "game/flow/my_asset_store.h"

#include <cctype>

#include "engine/platform/atomic_file.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings_asset.h"

MyAssetStore& MyAssetStore::Instance() {
    static MyAssetStore store;
    return store;
}

bool MyAssetStore::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // A NUL is refused too, since it would cut the name short once passed on through c_str().
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

bool MyAssetStore::IsSafeFolder(std::string_view folder) {
    if (folder.empty()) return true;
    if (folder.front() == '/' || folder.front() == '\\') return false;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string_view::npos) end = folder.size();
        const std::string_view part = folder.substr(start, end - start);
        // Empty parts pass, so "a//b/" is accepted, while "a/../b" fails at its second part.
        if (!part.empty() && !IsSafeName(part)) return false;
        start = end + 1;
    }
    return true;
}

std::string MyAssetStore::NormaliseFolder(std::string_view folder) {
    std::string out;
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (char c : folder) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (!out.empty() && out.back() != '/') out.push_back('/');
    return out;
}

void MyAssetStore::NotFound(const std::string& name, const std::string& path) {
    engine::Log::Warning("can't loaded " + name + " because not found file in " + path);
}

namespace asset_store_detail {

bool SettingsFileExists(const std::string& name) {
    // Only Missing counts as absent; a file that exists but fails to read still goes on to the
    // settings loader.
    return engine::ReadWholeFile(engine::Resources::ContentPath("settings/" + name + ".json")).status !=
           engine::FileReadStatus::Missing;
}

void ReadSettingsFile(const std::string& name, const std::function<void(engine::SettingsReader&)>& read) {
    engine::LoadSettingsAsset(name.c_str(), read);
}

}  // namespace asset_store_detail
