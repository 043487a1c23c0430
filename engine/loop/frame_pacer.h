#pragma once
// Paces the window loop to a frame period by sleeping until each frame is due: the thread is
// idle between frames instead of polling the clock. A frame that comes late moves the schedule
// on instead of making the next frames hurry to catch up, and Restart (after the window was away)
// starts it anew from now.
//
//   FramePacer pacer(FrameTime::kFrameSeconds);
//   for (;;) { ...run and show a frame...; pacer.WaitForNextFrame(); }
#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // The clock read and the sleep, replaceable so that the schedule can be checked without
    // waiting.
    struct Timing {
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
        std::function<void(Clock::time_point)> sleepUntil;  // none: the thread sleeps
    };

    explicit FramePacer(double periodSeconds);
    FramePacer(double periodSeconds, Timing timing);

    // Sleeps until the next frame is due, then schedules the one after.
    void WaitForNextFrame();
    // The next frame is due one period from now.
    void Restart();
    Clock::time_point NextFrame() const { return next_; }

private:
    Clock::duration period_;
    Timing timing_;
    Clock::time_point next_;
};

}  // namespace engine
