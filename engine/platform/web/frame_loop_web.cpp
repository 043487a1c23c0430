// The browser's frame loop: the page's animation frames call the step (the browser paces them
// to the display), and the call returns to the browser after each one. No blocking loop, and no
// stack switching to fake one.
#include <emscripten/emscripten.h>

#include <memory>

#include "engine/platform/frame_loop.h"

namespace engine {
namespace {

struct Loop {
    std::function<bool()> step;
    std::function<void()> finish;
};

void RunStep(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    if (loop.step()) return;
    emscripten_cancel_main_loop();
    // Destroying the loop while its step may still be on the stack above is safe here: the step
    // has returned, and nothing runs after this.
    std::unique_ptr<Loop> owned(&loop);
    if (owned->finish) owned->finish();
}

}  // namespace

bool RunFrameLoop(std::function<bool()> step, std::function<void()> finish) {
    auto loop = std::make_unique<Loop>(Loop{std::move(step), std::move(finish)});
    // 0 frames a second: the browser's animation frames; false: return to the caller now.
    emscripten_set_main_loop_arg(RunStep, loop.release(), 0, false);
    return false;
}

bool HostPacesFrames() { return true; }

}  // namespace engine
