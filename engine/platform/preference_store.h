#pragma once
// The player's stored values: integer, float and text entries by key, kept in one JSON file of
// typed entries ({"CoinNum": {"int": 5}}) under the data folder. Changes stay in memory until
// Flush(), which the app calls at the end of every frame, on suspend and on quit; a flush writes
// only when something changed, and every write replaces the file atomically (atomic_file.h), so a
// crash leaves the old values or the new ones. A file that cannot be read is moved aside with a
// log line and the store starts empty: a save file never stops the game.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Values in memory only; nothing is read or written.
    PreferenceStore();
    // Values of `dataFolder`/prefs.json. The folder is created at the first write.
    explicit PreferenceStore(std::filesystem::path dataFolder);
    // Writes what is still pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // The stored value; `defaultValue` when the key is absent or holds another type (logged once per key).
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last write. True when the file now holds
    // the values in memory. A failed write is logged (once until a write succeeds again) and tried
    // again at the next flush; the values stay in memory meanwhile.
    bool Flush();
    bool IsDirty() const { return dirty_; }
    // The file the values are kept in; empty for a store in memory.
    const std::filesystem::path& FilePath() const { return file_; }
    // The save folder the file is in, where the app keeps its other save files too; empty for a
    // store in memory.
    std::filesystem::path DataFolder() const { return file_.parent_path(); }
    // Every entry in the file's typed form, for the state report.
    nlohmann::json ToJson() const;

    // The store the game reaches. Never null: when none is installed, a store in memory stands
    // in, with a warning in the log the first time.
    static PreferenceStore& Installed();

    // Installs a store for as long as it lives (the app for the run, a test for its body) and puts
    // the previously installed one back at its end. The store must outlive the installation.
    class Installation {
    public:
        explicit Installation(PreferenceStore& store);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        PreferenceStore* store_;
        PreferenceStore* previous_;
    };

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Put(std::string_view key, Value value);
    void Load();
    // The entry when it holds a T; a warning the first time a key is read with another type.
    template <class T>
    const T* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> entries_;
    std::filesystem::path file_;
    bool dirty_ = false;
    bool writeFailing_ = false;
    mutable std::set<std::string, std::less<>> wrongTypeWarned_;
};

}  // namespace engine
