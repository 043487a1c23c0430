/*
 * Serves canned HTTP replies over real loopback sockets from one background thread. The
 * constructor opens the listener and a wake pipe, then starts Serve, which passes each accepted
 * connection to Handle and finishes it before taking the next. A mutex guards the reply, the
 * silent flag and the last path, which the test's thread and the serving thread share.
 */
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace wattway_test {
namespace {

// Port 0 lets the kernel pick a free port, which getsockname then reads back. The socket is bound
// but not listening; RefusingPort relies on that to have connections refused while it holds the
// port.
int BindLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listener_ = BindLoopback(port_);
    if (listen(listener_, 16) != 0) throw std::runtime_error("listen");
    if (pipe(wake_) != 0) throw std::runtime_error("pipe");
    // Started last, because Serve polls the listener and the wake pipe at once.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    const char stop = 'x';
    (void)!write(wake_[1], &stop, 1);
    // The join comes before the closes: the thread still polls these descriptors and may add to
    // held_. It also waits out a reply in progress, delay included.
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

void LoopbackServer::SetReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
}

void LoopbackServer::SetSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

std::string LoopbackServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

std::string LoopbackServer::LastPath() const {
    std::lock_guard lock(mutex_);
    return lastPath_;
}

void LoopbackServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        // Checked before the listener, so a stop wins over a connection that is still waiting.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) Handle(client);
        }
    }
}

void LoopbackServer::Handle(int client) {
    std::string request;
    char buf[1024];
    // Reads up to the blank line that ends the headers. Two seconds without data, or a closed
    // connection, ends the reading, and what has arrived is still counted and answered.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd fd{client, POLLIN, 0};
        if (poll(&fd, 1, 2000) <= 0) break;
        const ssize_t n = read(client, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    ++requests_;
    Reply reply;
    bool silent = false;
    {
        std::lock_guard lock(mutex_);
        const auto sp1 = request.find(' ');
        const auto sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
        // For "GET /remote_config.json HTTP/1.1" the spaces are at 3 and 23, so this takes 19
        // characters from index 4. Without two spaces the path is empty.
        lastPath_ = sp2 == std::string::npos ? std::string() : request.substr(sp1 + 1, sp2 - sp1 - 1);
        reply = reply_;
        silent = silent_;
        // Kept open until the destructor, even if SetSilent(false) comes later.
        if (silent) held_.push_back(client);
    }
    if (silent) return;
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                                 "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply.body;
    std::size_t sent = 0;
    while (sent < response.size()) {
        // A send may take only part of the response, hence the loop. MSG_NOSIGNAL turns a client
        // that hung up into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    close(client);
}

RefusingPort::RefusingPort() { socket_ = BindLoopback(port_); }

RefusingPort::~RefusingPort() { close(socket_); }

}  // namespace wattway_test
