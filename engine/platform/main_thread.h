#pragma once
// Handing work to the main thread on a later frame. Results of asynchronous services are delivered
// through the scene's frame queue, and never in the frame (let alone the call) that asked for them,
// so a caller can finish its own set-up before any answer arrives, whichever thread answers and
// however fast.
#include <cstdint>
#include <functional>

namespace engine {

class Scene;

// Runs `action` in the frame queue of the first frame after `frame` (a frame number read on the
// main thread). Safe to call from any thread; the scene must outlive the queued action.
void PostAfterFrame(Scene& scene, std::int64_t frame, std::function<void()> action);

// Main thread only: runs `action` in the frame queue of a later frame than the current one.
void PostToLaterFrame(Scene& scene, std::function<void()> action);

// Main thread only: calls `step` once per frame, in the frame queue, from the next frame on, for
// as long as it returns true.
void RepeatEachFrame(Scene& scene, std::function<bool()> step);

}  // namespace engine
