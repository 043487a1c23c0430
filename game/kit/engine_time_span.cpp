/*
 * Converts a value and its unit to seconds, ticks or text. Seconds and ticks both go through
 * TotalSeconds, which works in double and turns an unknown unit into a logged 0. The text takes
 * its own path and keeps the unit as entered.
 */
#include "game/kit/engine_time_span.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"

namespace VedazEvarav {
namespace {

// Seconds in one unit; negative for an unknown unit.
double UnitSeconds(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Weeks: return 7.0 * 86400.0;
        case TimeUnit::Days: return 86400.0;
        case TimeUnit::Hours: return 3600.0;
        case TimeUnit::Minutes: return 60.0;
        case TimeUnit::Seconds: return 1.0;
        case TimeUnit::Milliseconds: return 0.001;
    }
    return -1.0;
}

double TotalSeconds(const EngineTimeSpan& span) {
    const double unit = UnitSeconds(span.unit);
    if (unit < 0) {
        engine::Log::Error("EngineTimeSpan: unknown time unit " + std::to_string(static_cast<int>(span.unit)));
        return 0.0;
    }
    return static_cast<double>(span.value) * unit;
}

// Whole number, rounded half away from zero, digits grouped by three with ",".
std::string GroupedWholeNumber(float value) {
    // These must leave before the grouping below, which expects nothing but digits.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double rounded = std::round(static_cast<double>(value));
    if (rounded == 0.0) return "0";  // also for small negatives: no "-0"
    // Room enough: the largest float, about 3.4e38, has 39 digits.
    char digits[64];
    // Printed without its sign so that only digits are counted for grouping; the sign returns at
    // the end.
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    const std::string plain = digits;
    std::string out;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one with 6 left
        // and one with 3 left, giving 1,234,567.
        if (i > 0 && (plain.size() - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return rounded < 0 ? "-" + out : out;
}

}  // namespace

std::string ToString(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Weeks: return "Weeks";
        case TimeUnit::Days: return "Days";
        case TimeUnit::Hours: return "Hours";
        case TimeUnit::Minutes: return "Minutes";
        case TimeUnit::Seconds: return "Seconds";
        case TimeUnit::Milliseconds: return "Milliseconds";
    }
    return std::to_string(static_cast<int>(unit));
}

float EngineTimeSpan::ToTotalSeconds() const { return static_cast<float>(TotalSeconds(*this)); }

std::int64_t EngineTimeSpan::ToTicks() const {
    // Starts from the double, since the float of ToTotalSeconds would lose ticks on long spans;
    // 1.5 seconds give 15000000.
    const double ticks = std::round(TotalSeconds(*this) * 1e7);
    // Beyond the range (or not a number): the nearest end, never undefined behaviour.
    if (std::isnan(ticks)) return 0;
    // The bound lies a little under the 64-bit limit of about 9.223e18, so the cast below cannot
    // overflow; infinities end here too.
    if (ticks >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (ticks <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(ticks);
}

// The namespace must be written out, because inside the struct the member ToString hides the free
// function.
std::string EngineTimeSpan::ToString() const { return GroupedWholeNumber(value) + VedazEvarav::ToString(unit); }

}  // namespace VedazEvarav
