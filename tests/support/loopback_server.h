#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it answers every GET with the reply it is given, or,
// when silent, accepts the connection and never answers.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wattway_test {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;  // a slow server: the answer goes out this long after the request came
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void SetReply(Reply reply);
    void SetSilent(bool silent);

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/remote_config.json") const;
    int Requests() const { return requests_.load(); }
    std::string LastPath() const;

private:
    void Serve();
    void Handle(int client);

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    Reply reply_;
    bool silent_ = false;
    std::string lastPath_;
    std::vector<int> held_;  // connections a silent server keeps open
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: connecting is refused for as long as this lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json"; }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace wattway_test
