#pragma once
// The key/value stores stage scores are kept in: one text per key, a store per name. The run's
// repository keeps each store as a key/value store of the object storage (one enciphered file per
// store under <save folder>/ObjectStorage, replaced atomically). Earlier builds wrote the same
// files as plain JSON ({"keys": [...], "values": [...]}); such a file is enciphered in its place
// the first time its store is opened, and one that is not even that is moved aside (logged).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VedazEvarav::Storages {
class FixedDataPath;
class ObjectStorage;
class KeyValueStoreRepository;
}  // namespace VedazEvarav::Storages

namespace VedazEvarav::User {

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, std::string value) = 0;
    // Runs `scope` and writes the changes it made once.
    virtual void SetMultiKeysScope(const std::function<void()>& scope) = 0;
};

class ScoreStoreRepository {
public:
    virtual ~ScoreStoreRepository() = default;
    virtual ScoreStore& Get(std::string_view key) = 0;
};

// Stores in memory only (tests, and a manager used before start-up).
class MemoryScoreStoreRepository final : public ScoreStoreRepository {
public:
    ScoreStore& Get(std::string_view key) override;

private:
    std::map<std::string, std::unique_ptr<ScoreStore>, std::less<>> stores_;
};

// Stores in the object storage of `saveFolder` ("ObjectStorage" under it), each read on first use.
class KeyValueScoreStoreRepository final : public ScoreStoreRepository {
public:
    explicit KeyValueScoreStoreRepository(std::filesystem::path saveFolder);
    ~KeyValueScoreStoreRepository() override;
    ScoreStore& Get(std::string_view key) override;
    // The file a store is kept in.
    std::filesystem::path FileOf(std::string_view key) const;

private:
    std::unique_ptr<Storages::FixedDataPath> path_;
    std::unique_ptr<Storages::ObjectStorage> storage_;
    std::unique_ptr<Storages::KeyValueStoreRepository> stores_;
    std::map<std::string, std::unique_ptr<ScoreStore>, std::less<>> views_;
};

}  // namespace VedazEvarav::User
