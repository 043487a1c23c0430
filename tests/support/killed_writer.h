#pragma once
// The crash tests' writer: a child process that writes for ever, killed at a chosen moment.
#include <functional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wattway_test {

// Runs `writer` in a child process, which calls `ready()` when it is about to write (so the delay
// falls on writes, not on starting the process) and then writes until killed. The child is killed
// `delayMicroseconds` after it is ready. True when it died of the kill, false when it stopped on its
// own or could not be started.
inline bool KillWriterMidWrite(const std::function<void(const std::function<void()>& ready)>& writer, useconds_t delayMicroseconds) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        writer([&] {
            char byte = 1;
            if (::write(pipeEnds[1], &byte, 1) != 1) _exit(1);
        });
        _exit(1);
    }
    char byte = 0;
    const bool started = ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    if (started) usleep(delayMicroseconds);
    ::kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return started && WIFSIGNALED(status);
}

}  // namespace wattway_test
