#pragma once
// The drawn frame rate of a window run (--fps): a line each second on standard output, and at the
// end a summary of the frame times (median, 90th percentile, worst) past the first frames, which
// load and compile.
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace app {

class FrameRateReport {
public:
    explicit FrameRateReport(std::ostream& out) : out_(out) {}
    // After each frame has been shown.
    void FrameShown();
    // The summary; nothing when no frame was measured.
    void Finish();

    static constexpr int kWarmUpFrames = 30;

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& out_;
    std::vector<double> frameSeconds_;
    Clock::time_point last_{};
    Clock::time_point secondStart_{};
    int framesThisSecond_ = 0;
    std::int64_t shown_ = 0;
};

}  // namespace app
