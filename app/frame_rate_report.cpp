/*
 * Times the gaps between calls to FrameShown, prints a rate about once a second, and sums up the
 * kept gaps in Finish.
 */
#include "app/frame_rate_report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace app {

void FrameRateReport::FrameShown() {
    const Clock::time_point now = Clock::now();
    if (shown_ == 0) secondStart_ = now;
    if (shown_ > 0) {
        const double seconds = std::chrono::duration<double>(now - last_).count();
        // shown_ still counts the frames before this one, so the first gap kept is the one that
        // ends on frame 32.
        if (shown_ > kWarmUpFrames) frameSeconds_.push_back(seconds);
    }
    last_ = now;
    ++shown_;
    ++framesThisSecond_;
    const double elapsed = std::chrono::duration<double>(now - secondStart_).count();
    if (elapsed >= 1.0) {
        char line[64];
        // Divides by the real elapsed time, which is rarely exactly one second: 61 frames in 1.02
        // s print 59.8.
        std::snprintf(line, sizeof line, "fps %.1f\n", framesThisSecond_ / elapsed);
        out_ << line << std::flush;
        secondStart_ = now;
        framesThisSecond_ = 0;
    }
}

void FrameRateReport::Finish() {
    if (frameSeconds_.empty()) return;
    std::vector<double> sorted = frameSeconds_;
    std::sort(sorted.begin(), sorted.end());
    // Picks by rank without interpolating: with 5 gaps, 0.5 gives index 2, the middle one. The
    // list must not be empty, which the early return ensures.
    const auto at = [&](double share) { return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())))]; };
    double total = 0;
    for (double s : frameSeconds_) total += s;
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu: %.1f fps, frame time median %.2f ms, 90th percentile %.2f ms, worst %.2f ms\n", sorted.size(),
                  static_cast<double>(sorted.size()) / total, at(0.5) * 1000.0, at(0.9) * 1000.0, sorted.back() * 1000.0);
    out_ << line << std::flush;
}

}  // namespace app
