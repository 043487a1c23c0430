#include "app/child_runs.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

namespace app {
namespace {

struct Child {
    pid_t pid = -1;
    int from = -1;  // read end of the child's pipe
};

// The child's text is its length then its bytes, so a child that dies halfway is told apart.
void WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(1);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

Child Launch(std::size_t index, const std::function<std::string(std::size_t)>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    // Buffered output would otherwise be written once by each child as well.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return {};
    }
    if (pid == 0) {
        ::close(channel[0]);
        std::string text;
        try {
            text = work(index);
        } catch (...) {
            ::_exit(1);
        }
        const std::size_t size = text.size();
        WriteAll(channel[1], &size, sizeof size);
        WriteAll(channel[1], text.data(), size);
        ::_exit(0);
    }
    ::close(channel[1]);
    return {pid, channel[0]};
}

std::optional<std::string> Collect(const Child& child) {
    if (child.pid < 0) return std::nullopt;
    std::optional<std::string> text;
    std::size_t size = 0;
    if (ReadAll(child.from, &size, sizeof size)) {
        std::string bytes(size, '\0');
        if (ReadAll(child.from, bytes.data(), size)) text = std::move(bytes);
    }
    ::close(child.from);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace

int ChildRunSlots(int cap) {
    int cpus = 1;
#ifndef __EMSCRIPTEN__  // the web build's C library has no processor affinity (nor processes)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
#endif
    return std::clamp(cpus, 1, std::max(cap, 1));
}

std::vector<std::optional<std::string>> RunInChildren(std::size_t count, int slots, const std::function<std::string(std::size_t)>& work) {
    std::vector<std::optional<std::string>> results(count);
    std::vector<Child> running(count);
    const std::size_t ahead = static_cast<std::size_t>(std::max(slots, 1));
    std::size_t launched = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Children finish in any order; they are reaped in order, with up to `slots` running.
        while (launched < count && launched < i + ahead) {
            running[launched] = Launch(launched, work);
            ++launched;
        }
        results[i] = Collect(running[i]);
    }
    return results;
}

}  // namespace app
