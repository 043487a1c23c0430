/*
 * Turns source answers into readable values in two steps: a completed fetch replaces fetched_ and
 * its time stamp, and a later activation copies fetched_ into active_, which reads consult before
 * the defaults. Each running fetch has an entry in running_, and its answer goes out only if that
 * entry is still there to erase, so cancelling or disconnecting silences it. Queued work also
 * checks life_, which Disconnect resets. Both steps rewrite the cache file when one is set, and
 * Connect reads it back.
 */
#include "game/framework/remoteconfig/remote_config_service.h"

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json_file.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/wall_clock.h"

namespace VedazEvarav::RemoteConfig {

RemoteConfigService::RemoteConfigService() = default;

// Resets life_, so lambdas that captured this and are still queued do nothing instead of touching
// a destroyed object.
RemoteConfigService::~RemoteConfigService() { Disconnect(); }

void RemoteConfigService::Connect(engine::Scene& scene, engine::WallClock& clock, std::unique_ptr<RemoteConfigSource> source,
                                  std::filesystem::path cacheFile) {
    // Ends any earlier connection first, so its queued work cannot answer into the new one, which
    // gets its own life_ below.
    Disconnect();
    scene_ = &scene;
    clock_ = &clock;
    source_ = std::move(source);
    cacheFile_ = std::move(cacheFile);
    life_ = std::make_shared<int>(0);
    // Must come after source_ is set, because LoadCache compares the cached source name with
    // source_->Describe().
    if (!cacheFile_.empty()) LoadCache();
}

void RemoteConfigService::Disconnect() {
    // Goes before source_ is destroyed: a source callback that fires from then on returns before
    // it reaches running_ or clock_.
    life_.reset();
    running_.clear();
    source_.reset();
    scene_ = nullptr;
    clock_ = nullptr;
}

std::string RemoteConfigService::SourceName() const { return source_ ? source_->Describe() : std::string("(none)"); }

// Needs scene_, so callers check Connected() first.
void RemoteConfigService::Later(std::function<void()> action) {
    std::weak_ptr<int> life = life_;
    engine::PostToLaterFrame(*scene_, [life, action = std::move(action)] {
        if (life.lock()) action();
    });
}

ServiceFetchId RemoteConfigService::Fetch(double cacheExpirationSeconds, double transportTimeoutSeconds,
                                          std::function<void(ServiceFetchStatus, const std::string&)> done) {
    const ServiceFetchId id = nextFetch_++;
    if (!Connected()) {
        engine::Log::Error(std::string(kName) + ": fetch while not connected to a run; it fails");
        if (done) done(ServiceFetchStatus::Faulted, "not connected");
        return id;
    }
    const double now = clock_->NowUnixSeconds();
    // The age must be at least 0 and strictly below the expiry: with a stamp of 1000 and an expiry
    // of 43200, a fetch at 44199 is answered from fetched_ and one at 44200 asks the source.
    // Without the now >= test, a clock reading earlier than the stamp would give a negative age
    // that passes as fresh.
    if (fetched_ && fetchedAt_ && cacheExpirationSeconds > 0 && now >= *fetchedAt_ && now - *fetchedAt_ < cacheExpirationSeconds) {
        // 0 marks a fetch that the source knows nothing about; CancelFetch then only erases the
        // entry, which is enough to stop the queued answer.
        running_[id] = 0;
        Later([this, id, done = std::move(done)] {
            if (running_.erase(id) == 0) return;
            if (done) done(ServiceFetchStatus::Completed, {});
        });
        return id;
    }
    std::weak_ptr<int> life = life_;
    running_[id] = source_->Fetch(transportTimeoutSeconds, [this, life, id, done = std::move(done)](SourceResult result) {
        // Tests life before touching running_, which may be gone with this object. Erasing the
        // entry claims the answer, so a cancelled fetch or a second answer for the same id stops
        // here.
        if (!life.lock() || running_.erase(id) == 0) return;
        if (result.status == SourceStatus::Completed) {
            fetched_ = std::move(result.values);
            // Stamped when the answer arrives, not when it was asked for, so the expiry counts
            // from arrival.
            fetchedAt_ = clock_->NowUnixSeconds();
            SaveCache();
            if (done) done(ServiceFetchStatus::Completed, {});
            return;
        }
        // The old stamp stays as well, so a failure does not postpone the next request to the
        // source.
        engine::Log::Warning(std::string(kName) + ": fetch failed: " + result.error);
        if (done) done(result.status == SourceStatus::Canceled ? ServiceFetchStatus::Canceled : ServiceFetchStatus::Faulted, result.error);
    });
    return id;
}

void RemoteConfigService::CancelFetch(ServiceFetchId id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    if (it->second != 0 && source_) source_->Cancel(it->second);
    running_.erase(it);
}

void RemoteConfigService::Activate(std::function<void(bool)> done) {
    if (!Connected()) {
        engine::Log::Error(std::string(kName) + ": activation while not connected to a run; nothing changes");
        if (done) done(false);
        return;
    }
    // The copy is made on the later frame, so a fetch that completes in between is included.
    Later([this, done = std::move(done)] {
        ActivateNow();
        if (done) done(true);
    });
}

void RemoteConfigService::ActivateNow() {
    if (!fetched_) return;
    // Copied, not moved, since fetched_ still answers fetches within the expiry. The whole set is
    // replaced, so a key missing from the latest fetch falls back to its default.
    active_ = *fetched_;
    SaveCache();
}

bool RemoteConfigService::Knows(std::string_view key) const { return active_.count(key) > 0 || defaults_.count(key) > 0; }

std::vector<std::string> RemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : active_) keys.push_back(key);
    for (const auto& [key, value] : defaults_) {
        if (!active_.count(key)) keys.push_back(key);
    }
    return keys;
}

std::optional<RemoteValue> RemoteConfigService::Value(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

// The cache file: {"source": "...", "fetchedAt": seconds, "fetched": {...}, "active": {...}}.
void RemoteConfigService::LoadCache() {
    engine::JsonFileRead read = engine::ReadJsonFile(cacheFile_);
    if (read.status == engine::FileReadStatus::Missing) return;
    auto unusable = [&](const std::string& why) {
        std::string error;
        // Moving the file keeps its contents, which the next SaveCache would otherwise overwrite.
        const auto moved = engine::MoveAside(cacheFile_, &error);
        engine::Log::Warning(std::string(kName) + ": cached values in " + cacheFile_.string() + " are unusable (" + why + "); " +
                             (moved ? "moved aside to " + moved->string() : "could not move it aside: " + error));
    };
    if (!read.Ok()) {
        unusable(read.error);
        return;
    }
    const nlohmann::json& cache = *read.value;
    if (!cache.is_object() || !cache.contains("source") || !cache["source"].is_string()) {
        unusable("not a cache of remote values");
        return;
    }
    // Values cached from another file or server say nothing about this one.
    if (cache.at("source").get<std::string>() != source_->Describe()) return;
    // Values and stamp are taken only together, as Fetch needs both to judge freshness.
    if (cache.contains("fetched") && cache.contains("fetchedAt") && cache.at("fetchedAt").is_number()) {
        fetched_ = FromJson(cache.at("fetched"));
        fetchedAt_ = cache.at("fetchedAt").get<double>();
    }
    if (cache.contains("active")) active_ = FromJson(cache.at("active"));
}

void RemoteConfigService::SaveCache() const {
    if (cacheFile_.empty() || !source_) return;
    nlohmann::json cache = {{"source", source_->Describe()}, {"active", ToJson(active_)}};
    if (fetched_ && fetchedAt_) {
        cache["fetched"] = ToJson(*fetched_);
        cache["fetchedAt"] = *fetchedAt_;
    }
    std::string error;
    // Values are at most kMaxJsonDepth deep (they were read with ParseJson); texts may hold bytes
    // that are not UTF-8 only when a source let them through, and those are replaced.
    if (!engine::WriteFileAtomically(cacheFile_, cache.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &error)) {
        engine::Log::Warning(std::string(kName) + ": could not keep the fetched values in " + cacheFile_.string() + ": " + error);
    }
}

}  // namespace VedazEvarav::RemoteConfig
