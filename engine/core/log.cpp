/*
 * Sends each line to stderr and stores a copy in one process-wide state, whose mutex covers the
 * echo flag, the printing and the deque. Writers append at the back and trim at the front, so a
 * reader gets whole lines from oldest to newest.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = true;
};

// Built on the first call, so a line logged during static initialisation already finds a working
// state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    s.lines.push_back({level, std::string(text)});
    if (s.lines.size() > kCaptureLimit) s.lines.pop_front();
}

std::vector<LogLine> Log::Captured() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void Log::ClearCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool Log::Contains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogLine& line : s.lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
