/*
 * Runs GET requests through libcurl's multi interface on one worker thread and posts the answers
 * to the scene's frame queue. Get and Cancel pass jobs and ids to the worker through lists guarded
 * by mutex_, then wake it; the worker alone starts, drives and drops transfers. A request can be
 * answered only while its id is in the shared live set, so whichever of delivery and cancel takes
 * the id out first decides whether its callback runs. The destructor joins the worker before it
 * frees the multi handle.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/main_thread.h"

namespace engine {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    // Clients share this one call, however many are made and on whichever threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Done = std::function<void(HttpResponse)>;

// Which requests may still be answered; shared with the queued deliveries so that a cancelled
// request or a destroyed client delivers nothing.
struct LiveRequests {
    std::mutex mutex;
    std::unordered_set<HttpRequestId> ids;

    bool Contains(HttpRequestId id) {
        std::lock_guard lock(mutex);
        return ids.count(id) > 0;
    }
    // Finds and removes under one lock, so when a delivery and a cancel race for an id only one of
    // them gets true.
    bool Take(HttpRequestId id) {
        std::lock_guard lock(mutex);
        return ids.erase(id) > 0;
    }
};

struct Job {
    HttpRequestId id;
    HttpRequest request;
    std::int64_t frame;
    Done done;
};

// One running request. Curl keeps raw pointers to this object and to its error buffer, so it must
// not move or go away while the easy handle is in use. It does not free that handle itself; Start
// and Drop do.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // With a limit of 100 bytes and 90 held, a piece of 10 is taken and a piece of 11 ends the
    // transfer.
    if (t.body.size() + n > t.job.request.maxBodyBytes) {
        t.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient(Scene& scene, HttpClientOptions options) : scene_(scene), options_(options), live_(std::make_shared<LiveRequests>()) {
        InitCurlOnce();
        multi_ = curl_multi_init();
        // The worker starts in the constructor's body, when the members it uses are already built,
        // including those declared after the handle.
        if (!multi_) Log::Error("HTTP client: the transfer library could not start; every request will fail");
        else worker_ = std::thread([this] { Work(); });
    }

    ~CurlHttpClient() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        if (multi_) {
            // Ends a poll that could otherwise hold up the join for as long as a second.
            curl_multi_wakeup(multi_);
            if (worker_.joinable()) worker_.join();
            curl_multi_cleanup(multi_);
        }
    }

    HttpRequestId Get(HttpRequest request, Done done) override {
        // Ids start at 1, which leaves 0 free to mean in waiting_ that no request is waited on.
        const HttpRequestId id = nextId_++;
        Job job{id, std::move(request), scene_.Time().frameCount, std::move(done)};
        {
            // The id goes in before the worker can see the job, or Start would take the job for a
            // cancelled one.
            std::lock_guard lock(live_->mutex);
            live_->ids.insert(id);
        }
        if (!multi_) {
            HttpResponse failed;
            failed.error = "the transfer library could not start";
            // Even this failure goes through the frame queue, so the callback does not run inside
            // Get.
            Deliver(std::move(job), std::move(failed));
            return id;
        }
        const bool wait = options_.answerWaitSeconds > 0;
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
            // Before the worker can see the job, so a quick answer is not missed.
            if (wait) {
                waiting_ = id;
                waitedAnswered_ = false;
            }
        }
        curl_multi_wakeup(multi_);
        if (wait) WaitForAnswer();
        return id;
    }

    void Cancel(HttpRequestId id) override {
        // Taking the id out is what silences the callback; the message to the worker only ends the
        // transfer. An unknown, answered or already cancelled id is not in the set, so nothing
        // more is done.
        if (!live_->Take(id) || !multi_) return;
        {
            std::lock_guard lock(mutex_);
            cancelled_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

private:
    void WaitForAnswer() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.answerWaitSeconds);
        std::unique_lock lock(mutex_);
        // The flag is tested before sleeping, so an answer that came first ends the wait at once.
        // After a time-out the request simply goes on.
        answered_.wait_until(lock, until, [&] { return waitedAnswered_; });
        waiting_ = 0;
    }

    // Any thread. The answer waits in the frame queue for a frame after the request's.
    void Deliver(Job job, HttpResponse response) {
        const HttpRequestId id = job.id;
        // Weak, so a queued delivery does not keep the set alive: once the client is gone the lock
        // gives null and the answer is dropped.
        std::weak_ptr<LiveRequests> live = live_;
        PostAfterFrame(scene_, job.frame,
                       [live, id = job.id, done = std::move(job.done), response = std::move(response)]() mutable {
                           auto requests = live.lock();
                           if (!requests || !requests->Take(id)) return;
                           if (done) done(std::move(response));
                       });
        if (options_.answerWaitSeconds > 0) {
            std::lock_guard lock(mutex_);
            // Signalled after the post above, so a wait that ends by an answer finds it already in
            // the queue.
            if (waiting_ == id) {
                waitedAnswered_ = true;
                answered_.notify_all();
            }
        }
    }

    void Start(Job job) {
        if (!live_->Contains(job.id)) return;  // cancelled before it began
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->easy = curl_easy_init();
        if (!t->easy) {
            HttpResponse failed;
            failed.error = "could not make a transfer";
            Deliver(std::move(t->job), std::move(failed));
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->job.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for time-outs, which do not suit a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same schemes as the first address, so a server cannot send the
        // request on to a local file.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "wattway");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // Without this option curl sets no limit on the whole transfer; 2.5 seconds becomes 2500
        // ms.
        if (t->job.request.timeoutSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->job.request.timeoutSeconds * 1000.0));
        }
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            HttpResponse failed;
            failed.error = "could not start the transfer";
            Deliver(std::move(t->job), std::move(failed));
            return;
        }
        const HttpRequestId id = t->job.id;
        transfers_[id] = std::move(t);
    }

    void Drop(HttpRequestId id) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        // The handle leaves the multi handle before its cleanup, as curl requires, and the
        // Transfer goes last because the handle points into it.
        curl_multi_remove_handle(multi_, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers_.erase(it);
    }

    void Finish(CURL* easy, CURLcode code) {
        Transfer* t = nullptr;
        // Gets back the Transfer that Start stored with CURLOPT_PRIVATE.
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        if (!t) return;
        HttpResponse response;
        // Any HTTP status counts as received, a 404 too, since curl is not asked to fail on error
        // codes.
        if (code == CURLE_OK) {
            response.outcome = HttpOutcome::Received;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(t->body);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.outcome = HttpOutcome::TimedOut;
            response.error = "no answer within " + std::to_string(static_cast<long long>(t->job.request.timeoutSeconds * 1000.0)) + " ms";
        } else if (t->tooLarge) {
            // Curl reports WriteBody's refusal as a plain write error; the flag gives the real
            // reason.
            response.error = "the answer is larger than " + std::to_string(t->job.request.maxBodyBytes) + " bytes";
        } else {
            response.error = t->error[0] ? t->error : curl_easy_strerror(code);
        }
        const HttpRequestId id = t->job.id;
        // Moved out before Drop destroys the transfer.
        Job job = std::move(t->job);
        Drop(id);
        Deliver(std::move(job), std::move(response));
    }

    void Work() {
        for (;;) {
            std::vector<Job> jobs;
            std::vector<HttpRequestId> cancelled;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                // The swap empties the shared lists in one short step, so the main thread is not
                // blocked while transfers run.
                jobs.swap(incoming_);
                cancelled.swap(cancelled_);
            }
            // A job cancelled before it was started has no transfer to drop; Start then finds its
            // id gone and skips it.
            for (HttpRequestId id : cancelled) Drop(id);
            for (Job& job : jobs) Start(std::move(job));

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                // Finish removes the handle, after which msg must not be read again.
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
            }
            // Sleeps until a transfer has work, a wakeup comes or a second passes. A wakeup sent
            // before the poll begins still ends it, so a job queued since the swap does not wait
            // out the second.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        while (!transfers_.empty()) Drop(transfers_.begin()->first);
    }

    Scene& scene_;
    HttpClientOptions options_;
    std::shared_ptr<LiveRequests> live_;
    CURLM* multi_ = nullptr;
    HttpRequestId nextId_ = 1;  // main thread only

    std::mutex mutex_;
    std::vector<Job> incoming_;
    std::vector<HttpRequestId> cancelled_;
    bool stop_ = false;
    std::condition_variable answered_;
    HttpRequestId waiting_ = 0;  // the request the main thread waits on, if any
    bool waitedAnswered_ = false;

    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;  // worker thread only
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeDesktopHttpClient(Scene& scene, HttpClientOptions options) {
    return std::make_unique<CurlHttpClient>(scene, options);
}

std::unique_ptr<HttpClient> MakePlatformHttpClient(Scene& scene, HttpClientOptions options) { return MakeDesktopHttpClient(scene, options); }

}  // namespace engine
