/*
 * Serves named key/value stores, either from memory or from files in the object storage. A
 * repository makes a store on its first Get, keeps it in a map and hands out the same reference
 * afterwards. On the file side a plain file is enciphered first, then the KeyValueStore is opened
 * and wrapped in a view that adapts it to ScoreStore.
 */
#include "game/framework/user/score_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "game/persistence/data_path.h"
#include "game/persistence/key_value_store.h"
#include "game/persistence/object_storage.h"

namespace VedazEvarav::User {
namespace {

using Storages::KeyValueStore;
using Storages::ObjectStorage;

class MemoryScoreStore final : public ScoreStore {
public:
    std::optional<std::string> Get(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Set(std::string_view key, std::string value) override { values_[std::string(key)] = std::move(value); }
    void SetMultiKeysScope(const std::function<void()>& scope) override { scope(); }

private:
    // The transparent comparator lets Get look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values_;
};

class KeyValueScoreStore final : public ScoreStore {
public:
    explicit KeyValueScoreStore(KeyValueStore& store) : store_(store) {}
    std::optional<std::string> Get(std::string_view key) const override {
        // The check keeps a missing key (nullopt) apart from a key stored with an empty text.
        if (!store_.HasKey(key)) return std::nullopt;
        return store_.GetString(key, "");
    }
    void Set(std::string_view key, std::string value) override { store_.Set(key, value); }
    void SetMultiKeysScope(const std::function<void()>& scope) override {
        // Only the outermost scope writes.
        if (!store_.AutoSave) {
            scope();
            return;
        }
        store_.SetMultiKeysScope(scope);
    }

private:
    KeyValueStore& store_;
};

// A score file of an earlier build (plain JSON of a key/value store) is enciphered in its place,
// in one atomic write, so a crash leaves the plain file (moved next time) or the enciphered one.
void EncipherPlainScoreFile(ObjectStorage& storage, std::string_view key) {
    // Nothing is moved when encryption is off, or when the key or the folder cannot give a file
    // path.
    if (!storage.EncryptData || !ObjectStorage::IsUsableKey(key) || storage.Folder().empty()) return;
    const std::filesystem::path file = storage.Folder() / std::string(key);
    const engine::FileRead read = engine::ReadWholeFile(file, 64 * 1024 * 1024);
    if (read.status != engine::FileReadStatus::Ok) return;
    const nlohmann::json json = nlohmann::json::parse(read.contents, nullptr, false);
    // Enciphered files are Base64, never JSON; plain JSON that is not a store is left for the
    // object storage, which moves it aside as it stands.
    if (json.is_discarded() || !json.is_object()) return;
    // The probe tests the JSON in a throwaway store before the file is touched, and what is
    // written back is the probe's own output.
    KeyValueStore probe(std::string(key), storage);
    std::string error;
    if (!probe.ReadJson(json, error)) return;
    if (storage.SaveJson(key, probe.ToJson())) {
        engine::Log::Info("stage scores: " + file.string() + " was kept in the clear; it is enciphered now");
    } else {
        engine::Log::Error("stage scores: " + file.string() + " is kept in the clear and cannot be enciphered now; the store moves it aside");
    }
}

}  // namespace

ScoreStore& MemoryScoreStoreRepository::Get(std::string_view key) {
    auto it = stores_.find(key);
    if (it != stores_.end()) return *it->second;
    // The map holds pointers, so references handed out earlier stay valid as more stores are
    // added.
    return *stores_.emplace(std::string(key), std::make_unique<MemoryScoreStore>()).first->second;
}

// The order of the members matters: storage_ is given the raw pointer of path_, and stores_ is
// built over storage_. Destruction runs the other way, so views_, which refer to the key/value
// stores, go first.
KeyValueScoreStoreRepository::KeyValueScoreStoreRepository(std::filesystem::path saveFolder)
    : path_(std::make_unique<Storages::FixedDataPath>(std::move(saveFolder))),
      storage_(std::make_unique<ObjectStorage>(std::string(ObjectStorage::DefaultDirName), path_.get())),
      stores_(std::make_unique<Storages::KeyValueStoreRepository>(*storage_)) {}

std::filesystem::path KeyValueScoreStoreRepository::FileOf(std::string_view key) const { return storage_->Folder() / std::string(key); }

// Defined here because the header merely forward-declares the types its unique_ptr members must
// delete.
KeyValueScoreStoreRepository::~KeyValueScoreStoreRepository() = default;

ScoreStore& KeyValueScoreStoreRepository::Get(std::string_view key) {
    auto it = views_.find(key);
    if (it != views_.end()) return *it->second;
    // This has to come before stores_->Get, which would otherwise meet the plain file. Later calls
    // return from views_ and skip it.
    EncipherPlainScoreFile(*storage_, key);
    KeyValueStore& store = stores_->Get(key);
    return *views_.emplace(std::string(key), std::make_unique<KeyValueScoreStore>(store)).first->second;
}

}  // namespace VedazEvarav::User
