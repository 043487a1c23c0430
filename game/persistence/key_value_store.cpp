/*
 * Holds text values under text keys in a sorted map and mirrors them to one file through
 * ObjectStorage. Put and Remove mark the map dirty and, with AutoSave on, write the whole file at
 * once; the mark is cleared by a successful save, a load or RemoveAll. Getters parse the text at
 * each read, so a value has no fixed type of its own. The repository owns one loaded store per
 * file and hands out references to it.
 */
#include "game/persistence/key_value_store.h"

#include "game/persistence/object_storage.h"

namespace VedazEvarav::Storages {

KeyValueStore& KeyValueStore::Get(std::string_view key) {
    static KeyValueStoreRepository repository(ObjectStorage::Default());
    return repository.Get(key);
}

KeyValueStore::KeyValueStore(std::string key, ObjectStorage& storage) : key_(std::move(key)), storage_(&storage) {}

// The pointer leads into the map, so it must not be kept across a change to the entry. std::less<>
// lets the lookup take a string_view without building a string.
const std::string* KeyValueStore::Find(std::string_view key) const {
    auto it = keyValues_.find(key);
    return it == keyValues_.end() ? nullptr : &it->second;
}

void KeyValueStore::ParseError(std::string_view key, const char* type) {
    engine::Log::Error("KVS: the value of " + std::string(key) + " is not a " + type);
}

void KeyValueStore::Put(std::string_view key, std::string text) {
    auto it = keyValues_.find(key);
    if (it == keyValues_.end()) {
        keyValues_.emplace(std::string(key), std::move(text));
    } else {
        it->second = std::move(text);
    }
    // Must be set before Save, which does nothing on a clean store. Writing a value equal to the
    // old one counts as a change too.
    isDirty_ = true;
    if (AutoSave) Save();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const std::string* text = Find(key);
    // Falls back silently when the text is not a number, unlike Get<T>, which logs it through
    // ParseError.
    return text ? invariant_text::ToInt32(*text).value_or(defaultValue) : defaultValue;
}
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* text = Find(key);
    return text ? invariant_text::ToFloat(*text).value_or(defaultValue) : defaultValue;
}
bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) const {
    const std::string* text = Find(key);
    return text ? invariant_text::ToBool(*text).value_or(defaultValue) : defaultValue;
}
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = Find(key);
    return text ? *text : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : keyValues_) keys.push_back(entry.first);
    return keys;
}

bool KeyValueStore::Remove(std::string_view key) {
    auto it = keyValues_.find(key);
    if (it == keyValues_.end()) return false;
    keyValues_.erase(it);
    isDirty_ = true;
    if (AutoSave) Save();
    return true;
}

bool KeyValueStore::SetMultiKeysScope(const std::function<void()>& scope) {
    // The former setting is put back rather than a plain true, so scopes can nest: an inner one
    // restores false for the outer one, though it still saves at its own end.
    const bool autoSave = AutoSave;
    AutoSave = false;
    scope();
    AutoSave = autoSave;
    return Save();
}

bool KeyValueStore::Save() {
    if (!isDirty_) return true;
    if (!storage_->Save(key_, ToJson())) return false;
    isDirty_ = false;
    return true;
}

void KeyValueStore::Load() {
    if (isDirty_) engine::Log::Warning("KVS:" + key_ + " is marked dirty");
    // Cleared before reading because ReadJson replaces the map only on success; a refused file
    // would otherwise leave the old entries in place.
    keyValues_.clear();
    storage_->Overwrite(key_, *this);
    isDirty_ = false;
}

void KeyValueStore::RemoveAll() {
    engine::Log::Info("Remove all keys of KVS:" + key_);
    keyValues_.clear();
    storage_->Remove(key_);
    isDirty_ = false;
}

nlohmann::json KeyValueStore::ToJson() const {
    // The two lists are tied by position: a=1 and b=2 become keys ["a","b"] and values ["1","2"].
    // The map is sorted, so equal contents give the same lists whatever the order of the changes.
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [key, value] : keyValues_) {
        keys.push_back(key);
        values.push_back(value);
    }
    return {{"keys", std::move(keys)}, {"values", std::move(values)}};
}

bool KeyValueStore::ReadJson(const nlohmann::json& json, std::string& error) {
    // Gives the named list only when it is an array holding nothing but texts, and null otherwise,
    // so the string conversions further down cannot fail on a type.
    const auto list = [&json](const char* name) -> const nlohmann::json* {
        if (!json.is_object()) return nullptr;
        auto it = json.find(name);
        if (it == json.end() || !it->is_array()) return nullptr;
        for (const auto& item : *it) {
            if (!item.is_string()) return nullptr;
        }
        return &*it;
    };
    const nlohmann::json* keys = list("keys");
    const nlohmann::json* values = list("values");
    if (!keys || !values) {
        error = "KVS:" + key_ + " should hold two lists of texts, \"keys\" and \"values\"";
        return false;
    }
    if (keys->size() != values->size()) {
        error = "KVS:" + key_ + " holds " + std::to_string(keys->size()) + " keys but " + std::to_string(values->size()) + " values";
        return false;
    }
    // Filled on the side and moved in at the end, so a refused file leaves keyValues_ as it was.
    // emplace does not replace an existing key, and its false result is what reveals a repeated
    // one.
    std::map<std::string, std::string, std::less<>> read;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        if (!read.emplace((*keys)[i].get<std::string>(), (*values)[i].get<std::string>()).second) {
            error = "KVS:" + key_ + " holds the key " + (*keys)[i].get<std::string>() + " twice";
            return false;
        }
    }
    keyValues_ = std::move(read);
    return true;
}

KeyValueStore& KeyValueStoreRepository::Get(std::string_view key) {
    const std::string file = (objectStorage_->Folder() / std::string(key)).string();
    auto it = keyValueStores_.find(file);
    if (it != keyValueStores_.end()) return *it->second;
    auto store = std::make_unique<KeyValueStore>(std::string(key), *objectStorage_);
    // Loaded before it is registered, so an exception during the load leaves no half-read store
    // for later calls to find.
    store->Load();
    return *keyValueStores_.emplace(file, std::move(store)).first->second;
}

}  // namespace VedazEvarav::Storages
