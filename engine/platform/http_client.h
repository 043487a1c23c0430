#pragma once
// HTTP requests. The game reaches the network only through this interface. Answers are delivered on
// the main thread, in the frame queue of a later frame than the request, never inside the call.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

enum class HttpOutcome {
    Received,  // the server answered; `status` says how
    TimedOut,  // the request's own time-out passed first
    Failed,    // no answer: bad address, refused, reset, too large, ...
};

struct HttpRequest {
    std::string url;  // http:// or https:// only
    // Longest time the whole request may take; 0 or less waits without limit.
    double timeoutSeconds = 0.0;
    // A larger body fails the request rather than filling memory.
    std::size_t maxBodyBytes = 8u << 20;
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;  // the HTTP status code when Received
    std::string body;
    std::string error;  // why, when not Received
};

const char* ToString(HttpOutcome outcome);

using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET. `done` runs once on the main thread on a later frame, unless the request is
    // cancelled or the client destroyed first.
    virtual HttpRequestId Get(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
    // Stops a request; its `done` never runs. Unknown or finished ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;
};

struct HttpClientOptions {
    // More than 0: each request holds the calling (main) thread until its answer is in the frame
    // queue or this many seconds of real time have passed. A headless run sets it, so an answer
    // that comes in time lands on the frame after the request's on every machine, however fast
    // the machine runs frames; a later answer arrives as usual.
    double answerWaitSeconds = 0.0;
};

// The platform's client: the desktop one below, or the browser's fetch in the web build (no
// worker thread there; answers come on a later frame all the same, and answerWaitSeconds is moot
// since a page cannot block for one).
std::unique_ptr<HttpClient> MakePlatformHttpClient(Scene& scene, HttpClientOptions options = {});

// The desktop client: libcurl on one worker thread of its own. Destroying it stops the transfers
// still running and drops their answers; it must go before the scene whose queue it posts to.
std::unique_ptr<HttpClient> MakeDesktopHttpClient(Scene& scene, HttpClientOptions options = {});

}  // namespace engine
