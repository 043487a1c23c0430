#pragma once
// The key/value files stage scores are kept in: one text per key in a file named by its store
// key. The run's repository writes each store as its own file under <data>/ObjectStorage
// (written whole and atomically); the enciphered object storage takes its place once it exists.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Stores in memory (tests, and runs without a save folder) or as JSON files in `folder`.
class FileScoreStoreRepository final : public ScoreStoreRepository {
public:
    // Empty folder: in memory only.
    explicit FileScoreStoreRepository(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    ScoreStore& Get(std::string_view key) override;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<ScoreStore>, std::less<>> stores_;
};

}  // namespace VedazEvarav::User
