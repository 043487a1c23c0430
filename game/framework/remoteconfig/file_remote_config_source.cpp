/*
 * Fetch reads and parses the file inside the call, queues the result for a later frame and returns
 * an id. The id's presence in pending_ decides whether the answer is given: Cancel erases it, and
 * destroying the source frees the set. A failure in Read yields a message that begins with the
 * file's path instead of values.
 */
#include "game/framework/remoteconfig/file_remote_config_source.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/main_thread.h"
#include "game/framework/remoteconfig/remote_config_document.h"

namespace VedazEvarav::RemoteConfig {

FileRemoteConfigSource::FileRemoteConfigSource(engine::Scene& scene, std::filesystem::path file)
    : scene_(scene), file_(std::move(file)), pending_(std::make_shared<std::unordered_set<SourceFetchId>>()) {}

FileRemoteConfigSource::~FileRemoteConfigSource() = default;

std::string FileRemoteConfigSource::Describe() const { return file_.string(); }

SourceResult FileRemoteConfigSource::Read() const {
    SourceResult result;
    const engine::FileRead read = engine::ReadWholeFile(file_);
    if (read.status == engine::FileReadStatus::Missing) {
        result.error = file_.string() + ": no such file";
        return result;
    }
    if (read.status == engine::FileReadStatus::Failed) {
        result.error = file_.string() + ": " + read.error;
        return result;
    }
    auto parsed = ParseRemoteConfigDocument(read.contents, file_.string());
    if (auto* error = std::get_if<DocumentError>(&parsed)) {
        result.error = error->message;
        return result;
    }
    result.status = SourceStatus::Completed;
    result.values = std::move(std::get<RemoteValues>(parsed));
    return result;
}

SourceFetchId FileRemoteConfigSource::Fetch(double, std::function<void(SourceResult)> done) {
    const SourceFetchId id = nextId_++;
    pending_->insert(id);
    // Held weakly, because a strong reference in the queued answer would keep the set alive after
    // the source is destroyed.
    std::weak_ptr<std::unordered_set<SourceFetchId>> pending = pending_;
    engine::PostToLaterFrame(scene_, [pending, id, result = Read(), done = std::move(done)]() mutable {
        auto live = pending.lock();
        // The erase both tests and claims the id: 0 means it was cancelled. The entry is gone
        // before the handler runs.
        if (!live || live->erase(id) == 0) return;
        if (done) done(std::move(result));
    });
    return id;
}

void FileRemoteConfigSource::Cancel(SourceFetchId id) { pending_->erase(id); }

}  // namespace VedazEvarav::RemoteConfig
