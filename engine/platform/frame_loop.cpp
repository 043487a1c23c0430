#include "engine/platform/frame_loop.h"

// The desktop's: a plain loop (engine/platform/web/ has the browser's).
namespace engine {

bool RunFrameLoop(std::function<bool()> step, std::function<void()> finish) {
    while (step()) {
    }
    if (finish) finish();
    return true;
}

bool HostPacesFrames() { return false; }

}  // namespace engine
