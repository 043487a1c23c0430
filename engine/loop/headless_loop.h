#pragma once
// The headless loop: no window, one frame after another as fast as the machine goes, each frame
// 1/60 s of unscaled time on the scene and on the virtual wall clock.
#include <functional>

namespace engine {

class Scene;
class WallClock;

struct HeadlessLoopHooks {
    // Before each frame; returning false ends the run (for example when a script has finished).
    std::function<bool(long frameIndex)> beforeFrame;
    // After each frame (flush stored values, take marks).
    std::function<void()> afterFrame;
};

// Runs `frames` frames (or until beforeFrame says stop, when frames < 0). Returns frames run.
long RunHeadless(Scene& scene, WallClock& clock, long frames, const HeadlessLoopHooks& hooks);

}  // namespace engine
