// HTTP in a browser: the page's fetch, with an AbortController for the time-out and for Cancel,
// the body read in chunks so that one past maxBodyBytes fails before it fills memory. The answer
// comes on the main thread between frames and waits in the scene's frame queue for a frame after
// the request's, as the desktop client's does.
#include <emscripten/emscripten.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/http_client.h"
#include "engine/platform/main_thread.h"

namespace engine {
namespace {

struct Pending;

}  // namespace
}  // namespace engine

extern "C" {
// Called by the page's script once per request it did not abort (outcome: 0 received, 1 timed
// out, 2 failed).
EMSCRIPTEN_KEEPALIVE void wattway_fetch_done(void* pending, int outcome, int status, const char* body, int length, const char* error);
}

// Starts a request; the number returned aborts it (after which it never answers).
EM_JS(int, wattway_fetch_start, (void* pending, const char* url, double timeoutMs, double maxBytes), {
    if (!Module.wattwayFetches) {
        Module.wattwayFetches = new Map();
        Module.wattwayNextFetch = 1;
        Module.wattwayFetchAnswer = (pending, outcome, status, bytes, error) => {
            const length = bytes ? bytes.length : 0;
            const body = _malloc(length + 1);
            if (length) HEAPU8.set(bytes, body);
            const errorText = allocateUTF8(error || "");
            _wattway_fetch_done(pending, outcome, status, body, length, errorText);
            _free(body);
            _free(errorText);
        };
    }
    const token = Module.wattwayNextFetch++;
    const controller = new AbortController();
    const entry = {controller: controller, timedOut: false, timer: 0};
    Module.wattwayFetches.set(token, entry);
    if (timeoutMs > 0) entry.timer = setTimeout(() => { entry.timedOut = true; controller.abort(); }, timeoutMs);
    const finish = (outcome, status, bytes, error) => {
        if (Module.wattwayFetches.get(token) !== entry) return;  // aborted by the game
        Module.wattwayFetches.delete(token);
        clearTimeout(entry.timer);
        Module.wattwayFetchAnswer(pending, outcome, status, bytes, error);
    };
    if (typeof fetch !== 'function') {
        setTimeout(() => finish(2, 0, null, 'this host has no fetch'), 0);
        return token;
    }
    (async () => {
        try {
            const response = await fetch(UTF8ToString(url), {signal: controller.signal, cache: 'no-store'});
            const reader = response.body ? response.body.getReader() : null;
            const chunks = [];
            let total = 0;
            while (reader) {
                const part = await reader.read();
                if (part.done) break;
                total += part.value.length;
                if (total > maxBytes) {
                    controller.abort();
                    finish(2, 0, null, 'the answer is larger than ' + maxBytes + ' bytes');
                    return;
                }
                chunks.push(part.value);
            }
            const bytes = new Uint8Array(total);
            let at = 0;
            for (const c of chunks) { bytes.set(c, at); at += c.length; }
            finish(0, response.status, bytes, "");
        } catch (e) {
            if (entry.timedOut) finish(1, 0, null, 'timed out after ' + timeoutMs + ' ms');
            else finish(2, 0, null, String(e && e.message ? e.message : e));
        }
    })();
    return token;
});

EM_JS(void, wattway_fetch_abort, (int token), {
    if (!Module.wattwayFetches) return;
    const entry = Module.wattwayFetches.get(token);
    if (!entry) return;
    Module.wattwayFetches.delete(token);
    clearTimeout(entry.timer);
    entry.controller.abort();
});

namespace engine {
namespace {

using Done = std::function<void(HttpResponse)>;
using LiveIds = std::set<HttpRequestId>;  // main thread only

struct Pending {
    HttpRequestId id = 0;
    int token = 0;
    std::int64_t frame = 0;
    Scene* scene = nullptr;
    std::shared_ptr<LiveIds> live;
    Done done;
    std::map<HttpRequestId, std::unique_ptr<Pending>>* owner = nullptr;
};

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(Scene& scene) : scene_(scene) {}
    ~FetchHttpClient() override {
        // No answer after this: aborted requests never call back, queued deliveries find no id.
        for (auto& [id, pending] : pending_) wattway_fetch_abort(pending->token);
        live_->clear();
    }

    HttpRequestId Get(HttpRequest request, Done done) override {
        const HttpRequestId id = nextId_++;
        auto pending = std::make_unique<Pending>();
        pending->id = id;
        pending->frame = scene_.Time().frameCount;
        pending->scene = &scene_;
        pending->live = live_;
        pending->done = std::move(done);
        pending->owner = &pending_;
        Pending* raw = pending.get();
        pending_.emplace(id, std::move(pending));
        live_->insert(id);
        if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
            Deliver(*raw, HttpResponse{HttpOutcome::Failed, 0, {}, "not an http:// or https:// address: " + request.url});
            return id;
        }
        const double timeoutMs = request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000.0 : 0.0;
        raw->token = wattway_fetch_start(raw, request.url.c_str(), timeoutMs, static_cast<double>(request.maxBodyBytes));
        return id;
    }

    void Cancel(HttpRequestId id) override {
        live_->erase(id);
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        wattway_fetch_abort(it->second->token);
        pending_.erase(it);
    }

    // The answer (or the failure) waits in the frame queue for a frame after the request's.
    static void Deliver(Pending& pending, HttpResponse response) {
        auto live = pending.live;
        const HttpRequestId id = pending.id;
        PostAfterFrame(*pending.scene, pending.frame, [live, id, done = std::move(pending.done), response = std::move(response)]() mutable {
            if (live->erase(id) == 0) return;  // cancelled, or the client is gone
            done(std::move(response));
        });
        pending.owner->erase(id);  // destroys `pending`
    }

private:
    Scene& scene_;
    HttpRequestId nextId_ = 1;
    std::shared_ptr<LiveIds> live_ = std::make_shared<LiveIds>();
    std::map<HttpRequestId, std::unique_ptr<Pending>> pending_;
};

}  // namespace

std::unique_ptr<HttpClient> MakePlatformHttpClient(Scene& scene, HttpClientOptions) { return std::make_unique<FetchHttpClient>(scene); }

}  // namespace engine

void wattway_fetch_done(void* pending, int outcome, int status, const char* body, int length, const char* error) {
    auto& p = *static_cast<engine::Pending*>(pending);
    engine::HttpResponse response;
    response.outcome = outcome == 0 ? engine::HttpOutcome::Received : outcome == 1 ? engine::HttpOutcome::TimedOut : engine::HttpOutcome::Failed;
    response.status = status;
    if (length > 0) response.body.assign(body, static_cast<std::size_t>(length));
    if (response.outcome != engine::HttpOutcome::Received) response.error = error;
    engine::FetchHttpClient::Deliver(p, std::move(response));
}
