/*
 * Steps a scene through fixed-length frames without waiting, moving the wall clock on before the
 * scene runs; a frame refused by beforeFrame advances neither and is not counted.
 */
#include "engine/loop/headless_loop.h"

#include "engine/core/frame_time.h"
#include "engine/core/scene.h"
#include "engine/platform/wall_clock.h"

namespace engine {

long RunHeadless(Scene& scene, WallClock& clock, long frames, const HeadlessLoopHooks& hooks) {
    long run = 0;
    while (frames < 0 || run < frames) {
        if (hooks.beforeFrame && !hooks.beforeFrame(run)) break;
        clock.Advance(FrameTime::kFrameSeconds);
        scene.RunFrame(FrameTime::kFrameSeconds);
        if (hooks.afterFrame) hooks.afterFrame();
        ++run;
    }
    return run;
}

}  // namespace engine
