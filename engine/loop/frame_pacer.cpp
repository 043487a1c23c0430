#include "engine/loop/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(double periodSeconds) : FramePacer(periodSeconds, Timing{}) {}

FramePacer::FramePacer(double periodSeconds, Timing timing)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds))), timing_(std::move(timing)) {
    if (!timing_.sleepUntil) timing_.sleepUntil = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
    Restart();
}

void FramePacer::Restart() { next_ = timing_.now() + period_; }

void FramePacer::WaitForNextFrame() {
    if (timing_.now() < next_) timing_.sleepUntil(next_);
    // The frame starting now is on the beat, or late; the one after it is due a period later, so
    // a late frame moves the beat on instead of letting the frames after it run back to back.
    next_ = std::max(next_, timing_.now()) + period_;
}

}  // namespace engine
