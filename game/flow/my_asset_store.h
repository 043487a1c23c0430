#pragma once
// Assets loaded by name from the content folders and kept for the whole run. The cache is keyed
// by folder and name, so "Audios/" + "Jump" and "Particles/" + "Jump" are two assets.
//
// Each kind of asset says how it is read with a specialisation of AssetLoader<T>:
//   template <> struct AssetLoader<SoundClip> {
//       static std::shared_ptr<SoundClip> Load(const std::string& folder, const std::string& name);
//   };
// returning none when there is no such asset. Settings records (engine::ReadableSettings with a
// kAssetName) are read from content/settings/<name>.json.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/settings_reader.h"

template <class T>
struct AssetLoader;

// One cached asset: its name, its folder and the data (none once unloaded).
class MyAssetBase {
public:
    MyAssetBase(std::string name, std::string path, std::type_index type)
        : Name(std::move(name)), Path(std::move(path)), type_(type) {}
    virtual ~MyAssetBase() = default;
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;
    std::type_index Type() const { return type_; }

    const std::string Name;
    const std::string Path;

private:
    std::type_index type_;
};

template <class T>
class MyAsset final : public MyAssetBase {
public:
    MyAsset(std::string name, std::string path, std::shared_ptr<T> data)
        : MyAssetBase(std::move(name), std::move(path), typeid(T)), Data(std::move(data)) {}
    void Unload() override { Data.reset(); }
    bool IsLoaded() const override { return Data != nullptr; }

    std::shared_ptr<T> Data;
};

class MyAssetStore {
public:
    static MyAssetStore& Instance();

    // The asset `name` in folder `path` (e.g. "Settings/"), read once and then served from the
    // cache; none, with "can't loaded <name> because not found file in <path>", when there is no
    // such asset. Names and folders that would leave the content folder are refused.
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& name, const std::string& path) {
        if (!IsSafeName(name) || !IsSafeFolder(path)) {
            engine::Log::Error("asset \"" + name + "\" in \"" + path + "\" refused: names are plain file names inside a content folder");
            return nullptr;
        }
        const Key key{NormaliseFolder(path), name};
        if (auto it = cache_.find(key); it != cache_.end()) {
            if (it->second->Type() != typeid(T)) {
                engine::Log::Error("asset " + path + name + " was loaded as another kind of asset");
                return nullptr;
            }
            auto& entry = static_cast<MyAsset<T>&>(*it->second);
            if (entry.Data) return entry.Data;
            // Unloaded: read it again.
            entry.Data = AssetLoader<T>::Load(key.first, name);
            if (!entry.Data) NotFound(name, path);
            return entry.Data;
        }
        std::shared_ptr<T> data = AssetLoader<T>::Load(key.first, name);
        if (!data) {
            NotFound(name, path);
            return nullptr;
        }
        cache_.emplace(key, std::make_unique<MyAsset<T>>(name, path, data));
        return data;
    }

    // The cached entry for `name` in `path`, or none.
    template <class T>
    MyAsset<T>* FindAsset(const std::string& name, const std::string& path) const {
        auto it = cache_.find(Key{NormaliseFolder(path), name});
        if (it == cache_.end() || it->second->Type() != typeid(T)) return nullptr;
        return static_cast<MyAsset<T>*>(it->second.get());
    }
    // The first cached entry of kind T named `name`, in any folder (folders in name order), or none.
    template <class T>
    MyAsset<T>* FindAsset(const std::string& name) const {
        for (const auto& [key, entry] : cache_) {
            if (key.second == name && entry->Type() == typeid(T)) return static_cast<MyAsset<T>*>(entry.get());
        }
        return nullptr;
    }

    std::size_t Count() const { return cache_.size(); }
    // Forgets every entry (tests, and a content folder switched at run time).
    void Clear() { cache_.clear(); }

    static bool IsSafeName(std::string_view name);
    static bool IsSafeFolder(std::string_view folder);
    // "Settings", "Settings/" and "settings/" are one folder: the content folders are lower case.
    static std::string NormaliseFolder(std::string_view folder);

private:
    using Key = std::pair<std::string, std::string>;  // normalised folder, name
    static void NotFound(const std::string& name, const std::string& path);

    std::map<Key, std::unique_ptr<MyAssetBase>> cache_;
};

namespace asset_store_detail {
bool SettingsFileExists(const std::string& name);
void ReadSettingsFile(const std::string& name, const std::function<void(engine::SettingsReader&)>& read);
}  // namespace asset_store_detail

// Settings records are read from content/settings/<name>.json; other folders hold none.
template <class T>
    requires engine::ReadableSettings<T>
struct AssetLoader<T> {
    static std::shared_ptr<T> Load(const std::string& folder, const std::string& name) {
        if (folder != "settings/" || !asset_store_detail::SettingsFileExists(name)) return nullptr;
        auto asset = std::make_shared<T>();
        asset_store_detail::ReadSettingsFile(name, [&](engine::SettingsReader& r) { asset->Read(r); });
        return asset;
    }
};
