#include "game/framework/user/score_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"

namespace VedazEvarav::User {
namespace {

class FileScoreStore final : public ScoreStore {
public:
    explicit FileScoreStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

    std::optional<std::string> Get(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Set(std::string_view key, std::string value) override {
        values_[std::string(key)] = std::move(value);
        if (scopeDepth_ == 0) Save();
    }
    void SetMultiKeysScope(const std::function<void()>& scope) override {
        ++scopeDepth_;
        scope();
        --scopeDepth_;
        if (scopeDepth_ == 0) Save();
    }

private:
    void Load() {
        if (file_.empty()) return;
        const engine::FileRead read = engine::ReadWholeFile(file_);
        if (read.status == engine::FileReadStatus::Missing) return;
        const nlohmann::json j = read.status == engine::FileReadStatus::Ok ? nlohmann::json::parse(read.contents, nullptr, false) : nlohmann::json();
        bool ok = j.is_object() && j.contains("keys") && j.contains("values") && j["keys"].is_array() && j["values"].is_array() &&
                  j["keys"].size() == j["values"].size();
        if (ok) {
            for (std::size_t i = 0; i < j["keys"].size(); ++i) {
                if (!j["keys"][i].is_string() || !j["values"][i].is_string()) ok = false;
            }
        }
        if (!ok) {
            std::filesystem::path aside = file_;
            aside += ".unreadable";
            std::error_code ec;
            std::filesystem::rename(file_, aside, ec);
            engine::Log::Error("stage scores: " + file_.string() + " cannot be read; moved aside, the stage scores in it start afresh");
            return;
        }
        for (std::size_t i = 0; i < j["keys"].size(); ++i) values_[j["keys"][i].get<std::string>()] = j["values"][i].get<std::string>();
    }
    void Save() {
        if (file_.empty()) return;
        nlohmann::json j = {{"keys", nlohmann::json::array()}, {"values", nlohmann::json::array()}};
        for (const auto& [k, v] : values_) {
            j["keys"].push_back(k);
            j["values"].push_back(v);
        }
        std::string error;
        if (!engine::EnsureFolder(file_.parent_path()) || !engine::WriteFileAtomically(file_, j.dump(), &error)) {
            engine::Log::Error("stage scores: cannot write " + file_.string() + ": " + error);
        }
    }

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    int scopeDepth_ = 0;
};

}  // namespace

ScoreStore& FileScoreStoreRepository::Get(std::string_view key) {
    auto it = stores_.find(key);
    if (it != stores_.end()) return *it->second;
    auto store = std::make_unique<FileScoreStore>(folder_.empty() ? std::filesystem::path() : folder_ / std::string(key));
    ScoreStore& ref = *store;
    stores_.emplace(std::string(key), std::move(store));
    return ref;
}

}  // namespace VedazEvarav::User
