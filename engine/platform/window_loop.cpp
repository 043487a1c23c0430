/*
 * Runs the game in an SDL window, one scene frame per pass, until a quit event, a refusing
 * beforeFrame hook or the frame limit ends it. Each pass polls events, measures the time since the
 * last frame, advances the clock, runs the scene with the same delta, swaps and waits for the next
 * 60 Hz mark. Every exit from the loop reaches the same tail, which reports the quit, takes the
 * final screenshot and only then detaches GL.
 */
#include "engine/platform/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

double TickSeconds(std::uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

std::filesystem::path ScreenshotName(const std::filesystem::path& folder, std::int64_t frame) {
    char name[64];
    // Zero padding makes names sort in frame order: frame 42 gives wattway-frame-000042.png.
    std::snprintf(name, sizeof name, "wattway-frame-%06lld.png", static_cast<long long>(frame));
    return folder / name;
}

}  // namespace

WindowLoopResult RunWindowLoop(Scene& scene, WallClock& clock, const WindowLoopOptions& options, const WindowLoopHooks& hooks) {
    WindowLoopResult result;
    auto window = SdlWindow::Open(options.window, result.error);
    if (!window) return result;
    result.opened = true;

    RenderSystem* render = scene.GetSystem<RenderSystem>();
    InputSystem* input = scene.GetSystem<InputSystem>();
    // When GL cannot be attached, render becomes null and the loop goes on without drawing, so
    // later uses test it.
    if (render && !render->AttachGl(window->Target())) render = nullptr;
    if (render) Log::Info("drawing with " + render->GlRendererName());

    bool quitReported = false;
    const auto quit = [&] {
        if (!quitReported && hooks.onQuit) hooks.onQuit();
        quitReported = true;
    };
    bool minimized = false;
    bool suspended = false;
    const double period = FrameTime::kFrameSeconds;
    std::uint64_t last = SDL_GetPerformanceCounter();
    double nextFrame = TickSeconds(last) + period;

    // A negative maxFrames means no limit. Passes spent minimized are not counted.
    while (options.maxFrames < 0 || result.frames < options.maxFrames) {
        const WindowEvents events = window->Poll(input);
        // The suspended flag pairs the hooks: repeated events call neither twice, and a resume
        // without a suspend is ignored.
        if (events.suspended && !suspended) {
            suspended = true;
            if (hooks.onSuspend) hooks.onSuspend();
        }
        if (events.resumed && suspended) {
            suspended = false;
            if (hooks.onResume) hooks.onResume();
        }
        if (events.quit) break;
        if (events.minimized) minimized = true;
        if (events.restored || events.resumed) minimized = false;
        if (minimized) {
            window->WaitForEvent(100);
            // Restarting the measurement here keeps the time spent minimized out of the next
            // delta.
            last = SDL_GetPerformanceCounter();
            nextFrame = TickSeconds(last);  // no catching up on the frames spent away
            continue;
        }
        if (hooks.beforeFrame && !hooks.beforeFrame(result.frames)) break;

        const std::uint64_t now = SDL_GetPerformanceCounter();
        // A gap of 0.2 s passes through as it is, while one of 0.3 s is replaced by a single
        // period.
        double delta = TickSeconds(now - last);
        // After a stall (a debugger, a dragged window) count one frame, not the stall.
        if (delta > 0.25) delta = period;
        last = now;
        if (render) render->SetTarget(window->Target());
        clock.Advance(delta);
        scene.RunFrame(delta);
        ++result.frames;
        // This comes before Swap, after which GL leaves the back buffer's content undefined.
        if (render && events.screenshot) SaveScreenshot(*render, ScreenshotName(options.screenshotFolder, scene.Time().frameCount));
        window->Swap();
        if (hooks.afterFrame) hooks.afterFrame();

        // Pace to 60 Hz: sleep most of the wait, spin the last millisecond. Vertical sync at 60 Hz
        // has already waited, so this rarely sleeps then.
        const double target = nextFrame;
        for (;;) {
            const double t = TickSeconds(SDL_GetPerformanceCounter());
            const double left = target - t;
            if (left <= 0) break;
            // With 10.5 ms left this sleeps 9 ms, and the loop then measures again. At 2 ms or
            // less it only spins, since SDL_Delay may return late.
            if (left > 0.002) SDL_Delay(static_cast<std::uint32_t>((left - 0.001) * 1000.0));
        }
        const double t = TickSeconds(SDL_GetPerformanceCounter());
        // If the target was 1.000 s and the frame ended at 1.050 s, the next target is 1.050 s,
        // not 1.017 s.
        nextFrame = std::max(nextFrame + period, t);  // late frames do not pile up
    }
    quit();
    // The order of the tests matters: a missing renderer counts as a failed screenshot before
    // render is dereferenced.
    if (!options.finalScreenshot.empty()) result.screenshotFailed = !render || result.frames == 0 || !SaveScreenshot(*render, options.finalScreenshot);
    if (render) render->DetachGl();
    return result;
}

}  // namespace engine
