#pragma once
// Calendar time, injectable. The window uses the system clock; headless runs use a virtual clock
// that starts at a fixed date and advances 1/60 s per frame, so time-outs, long waits and day
// changes fall on the same frame on every machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01T00:00:00 UTC.
    virtual double NowUnixSeconds() const = 0;
    // Called once per frame by the loop with the frame's unscaled duration.
    virtual void Advance(double /*seconds*/) {}
};

class SystemClock final : public WallClock {
public:
    double NowUnixSeconds() const override;
};

class VirtualClock final : public WallClock {
public:
    // 2026-01-01T00:00:00 UTC unless told otherwise.
    static constexpr double kDefaultStart = 1767225600.0;
    explicit VirtualClock(double startUnixSeconds = kDefaultStart) : start_(startUnixSeconds) {}
    double NowUnixSeconds() const override;
    void Advance(double seconds) override;

private:
    // Whole frames are counted, not summed, so 60 frames are exactly one second.
    double start_;
    long long frames_ = 0;
    double extra_ = 0.0;
};

// Parses "YYYY-MM-DDTHH:MM:SS" (UTC); none when the text is not such a date.
std::optional<double> ParseUtcDateTime(std::string_view text);
// Formats as "YYYY-MM-DDTHH:MM:SS" (UTC).
std::string FormatUtcDateTime(double unixSeconds);

}  // namespace engine
