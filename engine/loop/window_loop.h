#pragma once
// The window loop: one simulated frame per drawn frame, paced at 60 Hz (vertical sync when the
// display runs at 60 Hz, a timer otherwise), the real time since the last frame passed to
// Scene::RunFrame as the unscaled delta. The scene's RenderSystem draws into the window and its
// InputSystem receives the touches (either may be absent).
//
// Application status: focus lost or minimised -> onSuspend; focus back -> onResume; the window
// closed, or the loop ending for any other reason -> onQuit (once). While minimised no frames run;
// the first frame after the window comes back counts 1/60 s, so the time spent away is not game
// time. F12 writes the frame just drawn to `screenshotFolder` as a PNG.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/sdl_window.h"

namespace engine {

class Scene;
class WallClock;

struct WindowLoopHooks {
    // Before each frame; returning false ends the run.
    std::function<bool(long frameIndex)> beforeFrame;
    // After each frame has been drawn and shown.
    std::function<void()> afterFrame;
    std::function<void()> onSuspend;
    std::function<void()> onResume;
    std::function<void()> onQuit;
    // Whether the frame just run is worth showing (the first scene is ready). Until it is, frames
    // run but the window stays hidden, for at most kMaxHiddenFrames; none: shown at once.
    std::function<bool()> readyToShow;
};

// Frames a window waits, hidden, for readyToShow before it shows what it has.
inline constexpr long kMaxHiddenFrames = 120;

struct WindowLoopOptions {
    WindowOptions window;
    std::filesystem::path screenshotFolder = ".";
    long maxFrames = -1;  // below 0: until the window is closed
    // Frames back to back, as fast as the machine draws them: no vertical sync and no timer, each
    // frame finished before the next begins so none queue (to measure the drawn frame rate).
    bool unpaced = false;
    // When set, the last frame drawn is written here as a PNG when the loop ends.
    std::filesystem::path finalScreenshot;
};

struct WindowLoopResult {
    bool opened = false;
    std::string error;  // why the window could not open
    long frames = 0;
    bool screenshotFailed = false;  // finalScreenshot was asked for and could not be written
};

// The loop one step at a time, for a host that calls it once a frame (a browser's animation
// frames) as well as for RunWindowLoop. Step never waits when the host paces the frames.
class WindowLoop {
public:
    // Opens the window; Opened() is false (with Result().error set) when it cannot.
    WindowLoop(Scene& scene, WallClock& clock, WindowLoopOptions options, WindowLoopHooks hooks);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    bool Opened() const { return result_.opened; }
    // Handles the window's events and runs and shows one frame (none while minimised); false once
    // the run is over (the window closed, beforeFrame said stop, maxFrames reached).
    bool Step();
    // Ends the run once: onQuit, the final screenshot, the scene's GL let go. The destructor calls
    // it when nobody did.
    const WindowLoopResult& Finish();
    const WindowLoopResult& Result() const { return result_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    WindowLoopResult result_;
};

// Opens the window and steps it until the run is over (on the desktop: a blocking loop).
WindowLoopResult RunWindowLoop(Scene& scene, WallClock& clock, const WindowLoopOptions& options, const WindowLoopHooks& hooks);

}  // namespace engine
