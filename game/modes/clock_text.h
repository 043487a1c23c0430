#pragma once
// The minutes-and-seconds text of the mode timers and best times: "1:30" for 90 s, "0:59" for
// 59.9 s (the seconds are cut, not rounded), "0:00" for 0 or less.
#include <cmath>
#include <string>

inline std::string ClockText(float seconds) {
    if (!(seconds > 0.0f)) return "0:00";  // also NaN
    const float clamped = std::fmin(seconds, 1.0e7f);
    const int minutes = static_cast<int>(std::floor(clamped / 60.0f));
    const int secs = static_cast<int>(std::floor(clamped - 60.0f * static_cast<float>(minutes)));
    return std::to_string(minutes) + ":" + (secs < 10 ? "0" : "") + std::to_string(secs);
}
