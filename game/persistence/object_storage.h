#pragma once
// The framework's object storage: one file per key in a folder under the save folder, holding an
// object as compact JSON, enciphered by default (Enc with the pass of StorageSettings and the
// folder name as salt). Every write replaces its file atomically, so a crash leaves the old object
// or the new one. A file that cannot be read, deciphered or parsed is logged, moved aside
// ("<key>.broken-<n>") and read as absent, so the next save does not destroy it.
//
// Keys are file names: an empty key, one holding "/" or "\", and "." or ".." are refused with a
// log line. Objects go through nlohmann-json (to_json/from_json found for T).
//
//   ObjectStorage& storage = ObjectStorage::Default();
//   storage.Save("StageScores", scores);
//   std::optional<Scores> back = storage.Load<Scores>("StageScores");
//
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/persistence/data_path.h"
#include "game/persistence/enc.h"

namespace VedazEvarav::Storages {

enum class LogLevel { Vorbose = 0, Info = 1 };

// Decides only whether a missing object file is logged.
struct StorageLogLevel {
    static inline LogLevel logLevel = LogLevel::Info;
};

// A type saved under its own name declares `static constexpr std::string_view kFullName`.
template <class T>
concept NamedStorable = requires {
    { T::kFullName } -> std::convertible_to<std::string_view>;
};

class ObjectStorage {
public:
    static constexpr std::string_view DefaultDirName = "ObjectStorage";

    // "ObjectStorage" under the app's save folder.
    static ObjectStorage& Default();

    // `dataPath` null: the app's save folder. `dataPath` must outlive the storage.
    explicit ObjectStorage(std::string dir, const Storages::DataPath* dataPath = nullptr);

    bool EncryptData = true;

    // The base folder and this storage's folder under it.
    std::filesystem::path DataPath() const;
    std::filesystem::path Folder() const;
    // Creates the folder when it does not exist; false (logged) when it cannot.
    bool InitDir();

    // False (logged) when the key is refused or the file cannot be written; an earlier file then
    // stays as it was.
    bool SaveJson(std::string_view key, const nlohmann::json& value);
    template <class T>
    bool Save(std::string_view key, const T& obj) {
        return SaveJson(key, nlohmann::json(obj));
    }
    template <NamedStorable T>
    bool Save(const T& obj) {
        return Save(T::kFullName, obj);
    }

    std::optional<nlohmann::json> LoadJson(std::string_view key);
    template <class T>
    std::optional<T> Load(std::string_view key) {
        std::optional<T> result;
        if (!Read(key, [&result](const nlohmann::json& json, std::string& error) {
                try {
                    result = json.get<T>();
                    return true;
                } catch (const nlohmann::json::exception& e) {
                    error = e.what();
                    return false;
                }
            }))
            return std::nullopt;
        return result;
    }
    template <NamedStorable T>
    std::optional<T> Load() {
        return Load<T>(T::kFullName);
    }

    // Fills an existing object from the file; false when absent or unusable (the object is then
    // untouched when its reader builds aside first, as KeyValueStore's does). T either has
    // `bool ReadJson(const nlohmann::json&, std::string& error)` or a from_json.
    template <class T>
    bool Overwrite(std::string_view key, T& obj) {
        return Read(key, [&obj](const nlohmann::json& json, std::string& error) {
            if constexpr (requires { obj.ReadJson(json, error); }) {
                return obj.ReadJson(json, error);
            } else {
                try {
                    T read = json.get<T>();
                    obj = std::move(read);
                    return true;
                } catch (const nlohmann::json::exception& e) {
                    error = e.what();
                    return false;
                }
            }
        });
    }
    template <NamedStorable T>
    bool Overwrite(T& obj) {
        return Overwrite(T::kFullName, obj);
    }

    // True when a file was deleted.
    bool Remove(std::string_view key);
    template <NamedStorable T>
    bool Remove() {
        return Remove(T::kFullName);
    }
    // Empties the folder; false when it does not exist.
    bool RemoveAll();

    // Whether `key` can name a file of this storage.
    static bool IsUsableKey(std::string_view key);

private:
    using Reader = std::function<bool(const nlohmann::json&, std::string& error)>;
    // Reads, deciphers and parses the file, then hands the JSON to `reader`. A file that fails any
    // step is logged and moved aside.
    bool Read(std::string_view key, const Reader& reader);
    std::optional<std::filesystem::path> FileFor(std::string_view key) const;

    std::string dir_;
    const Storages::DataPath* dataPath_;
    Enc enc_;
    std::filesystem::path initDirFolder_;  // the folder InitDir last found or made
};

}  // namespace VedazEvarav::Storages
