/*
 * Answers what time it is from a replaceable clock, and turns Unix seconds into calendar fields
 * and text and back. Readers go through one static pointer, which an Installation swaps for its
 * lifetime, or get a built-in system clock when the pointer is null. NowLocal hands the clock's
 * own seconds and zone to ToLocal, so replacing the clock changes both together.
 */
#include "engine/platform/wall_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/frame_time.h"

namespace engine {
namespace {

// Returns a reference to the pointer itself, so the same function serves to read the installed
// clock and to replace it. The pointer does not own the clock, which must outlive its
// installation.
WallClock*& InstalledClock() {
    static WallClock* clock = nullptr;
    return clock;
}

}  // namespace

WallClock& WallClock::Installed() {
    static SystemClock fallback;
    WallClock* clock = InstalledClock();
    return clock ? *clock : fallback;
}

// previous_ is read in the initialiser list, before the body overwrites the slot. Nested
// installations must therefore end in reverse order, each putting back what it found.
WallClock::Installation::Installation(WallClock& clock) : clock_(&clock), previous_(InstalledClock()) { InstalledClock() = clock_; }

WallClock::Installation::~Installation() {
    if (InstalledClock() == clock_) InstalledClock() = previous_;
}

LocalDateTime WallClock::NowLocal() const { return ToLocal(NowUnixSeconds(), Zone()); }

double SystemClock::NowUnixSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double VirtualClock::NowUnixSeconds() const { return start_ + static_cast<double>(frames_) / 60.0 + extra_; }

void VirtualClock::Advance(double seconds) {
    // Only a step exactly equal to 1.0 / 60.0 counts as a frame; other lengths are summed in
    // extra_. 90 such frames give exactly 1.5 s.
    if (seconds == 1.0 / 60.0) {
        ++frames_;
    } else {
        extra_ += seconds;
    }
}

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 to y-m-d (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on 1 March. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and
    // doe 135080, so the result is 584388 + 135080 - 719468 = 0.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::optional<double> ParseUtcDateTime(std::string_view text) {
    // The length is tested first, which keeps the fixed indexes in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t len) -> int {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            // The -1 for a non-digit fails the range checks below for every field.
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    if (d > DaysInMonth(y, mo)) return std::nullopt;
    return static_cast<double>(DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

std::string FormatUtcDateTime(double unixSeconds) {
    // The small nudge keeps a sum that rounding left just under a whole second from showing the
    // second before. floor also rounds times before 1970 downwards.
    const std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds + 1e-6));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

LocalDateTime ToLocal(double unixSeconds, LocalZone zone) {
    const std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds + 1e-6));
    std::tm tm{};
    const char* tz = std::getenv("TZ");
    const bool utc = zone == LocalZone::TzOrUtc && (!tz || !*tz);
    if (utc) {
        gmtime_r(&t, &tm);
    } else {
        // localtime_r is not required to read TZ itself, so tzset picks up its current value
        // first.
        tzset();
        localtime_r(&t, &tm);
    }
    LocalDateTime local;
    local.year = tm.tm_year + 1900;
    local.month = tm.tm_mon + 1;
    local.day = tm.tm_mday;
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    local.utcOffsetSeconds = utc ? 0 : static_cast<int>(tm.tm_gmtoff);
    return local;
}

std::string FormatLocalDateTime(const LocalDateTime& t) {
    // The sign is printed separately: -19800 becomes 19800, then 5 hours and 30 minutes, shown as
    // -05:30.
    const int offset = t.utcOffsetSeconds < 0 ? -t.utcOffsetSeconds : t.utcOffsetSeconds;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second,
                  t.utcOffsetSeconds < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    return buf;
}

}  // namespace engine
