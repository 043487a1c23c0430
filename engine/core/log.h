#pragma once
// The engine's log: every line goes to stderr and to an in-memory capture that tests and the
// headless runner read back. Lines may be written from any thread.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // A copy of the captured lines, oldest first.
    static std::vector<LogLine> Captured();
    static void ClearCapture();
    // True when some captured line contains `fragment`.
    static bool Contains(std::string_view fragment);
    // Tests silence stderr; capture always runs.
    static void SetEchoToStderr(bool echo);

    // The capture keeps at most this many lines, dropping the oldest, so a noisy long run stays bounded.
    static constexpr std::size_t kCaptureLimit = 10000;
};

const char* ToString(LogLevel level);

}  // namespace engine
