#pragma once
// Calendar time, injectable. The window uses the system clock; headless runs use a virtual clock
// that starts at a fixed date and advances 1/60 s per frame, so time-outs, long waits and day
// changes fall on the same frame on every machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar time in some zone, with that zone's offset from UTC on that date.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int utcOffsetSeconds = 0;
};

// Which zone a clock's local time is in. The system's zone follows the machine (TZ, else its
// configured zone); TzOrUtc takes TZ when it is set and UTC otherwise, so a headless run gives the
// same local times on every machine unless TZ asks for a zone.
enum class LocalZone { System, TzOrUtc };

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01T00:00:00 UTC.
    virtual double NowUnixSeconds() const = 0;
    // Called once per frame by the loop with the frame's unscaled duration.
    virtual void Advance(double /*seconds*/) {}
    // The zone local times are given in.
    virtual LocalZone Zone() const = 0;
    LocalDateTime NowLocal() const;

    // The clock the game reaches for calendar time. Never null: when none is installed, the
    // system clock stands in. The installation lasts as long as the object (the run, or a test).
    static WallClock& Installed();
    class Installation {
    public:
        explicit Installation(WallClock& clock);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        WallClock* clock_;
        WallClock* previous_;
    };
};

class SystemClock final : public WallClock {
public:
    double NowUnixSeconds() const override;
    LocalZone Zone() const override { return LocalZone::System; }
};

class VirtualClock final : public WallClock {
public:
    // 2026-01-01T00:00:00 UTC unless told otherwise.
    static constexpr double kDefaultStart = 1767225600.0;
    explicit VirtualClock(double startUnixSeconds = kDefaultStart) : start_(startUnixSeconds) {}
    double NowUnixSeconds() const override;
    LocalZone Zone() const override { return LocalZone::TzOrUtc; }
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
// The calendar time of `unixSeconds` in `zone`.
LocalDateTime ToLocal(double unixSeconds, LocalZone zone);
// Formats as "YYYY-MM-DDTHH:MM:SS+HH:MM".
std::string FormatLocalDateTime(const LocalDateTime& time);

}  // namespace engine
