#pragma once
// A map of text to text kept in one object-storage file ({"keys": [...], "values": [...]}), with
// typed getters. Each change saves the whole file when AutoSave is on; SetMultiKeysScope makes
// several changes with one write. A save that fails leaves the store dirty (it is tried again at
// the next change or Save) and reports false.
//
//   KeyValueStore& scores = KeyValueStore::Get("StageScore");
//   scores.SetMultiKeysScope([&] { scores.Set("best_3", 12.5f); scores.Set("tries_3", 4); });
//   float best = scores.GetFloat("best_3", 0.0f);
//
// A file whose lists differ in length or repeat a key is not loaded at all: it is logged and moved
// aside, and the store starts empty. Main thread only.
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/persistence/invariant_text.h"

namespace VedazEvarav::Storages {

class ObjectStorage;
class KeyValueStore;

class IKeyValueStoreRepository {
public:
    virtual ~IKeyValueStoreRepository() = default;
    virtual KeyValueStore& Get(std::string_view key) = 0;
};

class KeyValueStore {
public:
    // The store of `key` in the default object storage, loaded on first use and kept for the run.
    static KeyValueStore& Get(std::string_view key);

    KeyValueStore(std::string key, ObjectStorage& storage);

    bool AutoSave = true;

    // Integers in decimal, booleans "True"/"False", floats in their shortest exact form, texts as
    // they are; any other value as its compact JSON.
    template <class T>
    void Set(std::string_view key, const T& value) {
        Put(key, ToText(value));
    }
    void Set(std::string_view key, const char* value) { Put(key, value); }

    // The stored value, or `defaultValue` when absent or not of the type.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // T's empty value when absent; a text that does not parse as a T is logged as an error and
    // gives the empty value too.
    template <class T>
    T Get(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    std::vector<std::string> Keys() const;
    bool Remove(std::string_view key);

    // Runs `scope` with AutoSave off, then saves once (the result) and puts AutoSave back.
    bool SetMultiKeysScope(const std::function<void()>& scope);
    // Writes the file when something changed; true when the file holds what is in memory.
    bool Save();
    // Reads the file again, dropping unsaved changes (logged); absent or unusable: empty.
    void Load();
    // Empties the store and deletes its file.
    void RemoveAll();

    bool IsDirty() const { return isDirty_; }
    const std::string& Key() const { return key_; }

    // The file's form, and reading it back (for the object storage).
    nlohmann::json ToJson() const;
    bool ReadJson(const nlohmann::json& json, std::string& error);

private:
    void Put(std::string_view key, std::string text);
    const std::string* Find(std::string_view key) const;
    static void ParseError(std::string_view key, const char* type);

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return invariant_text::FromInt(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return invariant_text::FromFloat(value);
        } else if constexpr (std::is_same_v<T, double>) {
            return invariant_text::FromDouble(value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return nlohmann::json(value).dump();
        }
    }

    std::map<std::string, std::string, std::less<>> keyValues_;
    bool isDirty_ = false;
    std::string key_;
    ObjectStorage* storage_;
};

// One store per key, made and loaded on first use.
class KeyValueStoreRepository final : public IKeyValueStoreRepository {
public:
    explicit KeyValueStoreRepository(ObjectStorage& objectStorage) : objectStorage_(&objectStorage) {}
    KeyValueStore& Get(std::string_view key) override;

private:
    ObjectStorage* objectStorage_;
    // By file, so a run that moves to another save folder gets stores of its own.
    std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> keyValueStores_;
};

template <class T>
T KeyValueStore::Get(std::string_view key) const {
    const std::string* text = Find(key);
    if (!text) return T{};
    if constexpr (std::is_same_v<T, bool>) {
        if (auto v = invariant_text::ToBool(*text)) return *v;
        ParseError(key, "bool");
        return T{};
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (auto v = invariant_text::ToInt32(*text)) return *v;
        ParseError(key, "int");
        return T{};
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        if (auto v = invariant_text::ToInt64(*text)) return *v;
        ParseError(key, "long");
        return T{};
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto v = invariant_text::ToFloat(*text)) return *v;
        ParseError(key, "float");
        return T{};
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto v = invariant_text::ToDouble(*text)) return *v;
        ParseError(key, "double");
        return T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return *text;
    } else if constexpr (std::is_arithmetic_v<T>) {
        engine::Log::Error(std::string("Unsupported primitive type:") + typeid(T).name());
        return T{};
    } else {
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("KVS:" + key_ + " key " + std::string(key) + " does not hold a valid record (" + e.what() + ")");
            return T{};
        }
    }
}

}  // namespace VedazEvarav::Storages
