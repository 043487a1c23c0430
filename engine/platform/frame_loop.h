#pragma once
// Who drives the frames. On the desktop the game's own loop calls a step until it says stop; in
// a browser the page's animation frames call it (the browser paces them, and the call must
// return to the browser each frame), so RunFrameLoop returns at once and the step and finish
// closures own whatever they use.
#include <functional>

namespace engine {

// Calls `step` until it returns false, then `finish` once. True when that has happened before
// the return (desktop); false when the host goes on calling after the return (browser).
bool RunFrameLoop(std::function<bool()> step, std::function<void()> finish);

// Whether the host paces the frames: a step then never sleeps or waits for events.
bool HostPacesFrames();

}  // namespace engine
