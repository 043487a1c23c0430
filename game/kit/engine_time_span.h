#pragma once
// A duration as a count of one unit, as designers enter it ("12 Hours", "30 Seconds").
#include <cstdint>
#include <string>

namespace VedazEvarav {

enum class TimeUnit : std::int32_t { Weeks = 0, Days = 1, Hours = 2, Minutes = 3, Seconds = 4, Milliseconds = 5 };

// "Weeks", "Days", ... ; an unknown value gives its number.
std::string ToString(TimeUnit unit);

struct EngineTimeSpan {
    TimeUnit unit = TimeUnit::Seconds;
    float value = 0.0f;

    static EngineTimeSpan FromSeconds(float seconds) { return {TimeUnit::Seconds, seconds}; }

    // A week is 7 days. An unknown unit logs an error and counts as 0.
    float ToTotalSeconds() const;
    // The duration in 100-nanosecond units, rounded to the nearest, for exact comparisons.
    std::int64_t ToTicks() const;
    // The value rounded to a whole number with thousands separators, then the unit: "1,500Milliseconds".
    std::string ToString() const;

    friend bool operator==(const EngineTimeSpan&, const EngineTimeSpan&) = default;
};

}  // namespace VedazEvarav
