#include "engine/loop/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/loop/frame_pacer.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

double TickSeconds(std::uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

std::filesystem::path ScreenshotName(const std::filesystem::path& folder, std::int64_t frame) {
    char name[64];
    std::snprintf(name, sizeof name, "wattway-frame-%06lld.png", static_cast<long long>(frame));
    return folder / name;
}

}  // namespace

WindowLoopResult RunWindowLoop(Scene& scene, WallClock& clock, const WindowLoopOptions& options, const WindowLoopHooks& hooks) {
    WindowLoopResult result;
    // A window that waits for its first scene opens hidden: it appears with a picture in it.
    WindowOptions windowOptions = options.window;
    windowOptions.noVsync = windowOptions.noVsync || options.unpaced;
    bool hiddenUntilReady = !windowOptions.hidden && hooks.readyToShow;
    if (hiddenUntilReady) windowOptions.hidden = true;
    auto window = SdlWindow::Open(windowOptions, result.error);
    if (!window) return result;
    result.opened = true;

    RenderSystem* render = scene.GetSystem<RenderSystem>();
    InputSystem* input = scene.GetSystem<InputSystem>();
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
    // A 60 Hz display paces the loop through the swap; otherwise the loop sleeps until each frame
    // is due. Either way the thread is idle between frames.
    bool swapPaces = window->SyncsToSixtyHertz();
    Log::Info(options.unpaced ? "frames unpaced" : swapPaces ? "frames paced by the display's vertical sync" : "frames paced by a timer");
    // A swap that claims vertical sync yet returns at once (some compositors do) would let the loop
    // race: after this many frames in a row shorter than three quarters of a period, the timer paces.
    constexpr int kRacingFrames = 10;
    int racing = 0;
    FramePacer pacer(period);
    std::uint64_t last = SDL_GetPerformanceCounter();

    while (options.maxFrames < 0 || result.frames < options.maxFrames) {
        WindowEvents events = window->Poll(input);
        if (hiddenUntilReady) {
            // Not shown yet: no focus to lose, nothing to minimise.
            events.suspended = events.minimized = false;
        }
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
            last = SDL_GetPerformanceCounter();
            pacer.Restart();  // no catching up on the frames spent away
            continue;
        }
        if (hooks.beforeFrame && !hooks.beforeFrame(result.frames)) break;

        const std::uint64_t now = SDL_GetPerformanceCounter();
        double delta = TickSeconds(now - last);
        // After a stall (a debugger, a dragged window) count one frame, not the stall.
        if (delta > 0.25) delta = period;
        last = now;
        if (swapPaces && !hiddenUntilReady && result.frames > 0) {
            racing = delta < 0.75 * period ? racing + 1 : 0;
            if (racing >= kRacingFrames) {
                swapPaces = false;
                pacer.Restart();
                Log::Info("the swap does not wait for the display: frames paced by a timer");
            }
        }
        if (render) render->SetTarget(window->Target());
        clock.Advance(delta);
        scene.RunFrame(delta);
        ++result.frames;
        if (render && events.screenshot) SaveScreenshot(*render, ScreenshotName(options.screenshotFolder, scene.Time().frameCount));
        if (hiddenUntilReady && (hooks.readyToShow() || result.frames >= kMaxHiddenFrames)) {
            hiddenUntilReady = false;
            window->Show();
            Log::Info("the window shows frame " + std::to_string(scene.Time().frameCount) + " first");
        }
        window->Swap();
        if (options.unpaced) window->Finish();
        if (hooks.afterFrame) hooks.afterFrame();

        if (!swapPaces && !options.unpaced) pacer.WaitForNextFrame();
    }
    quit();
    if (!options.finalScreenshot.empty()) result.screenshotFailed = !render || result.frames == 0 || !SaveScreenshot(*render, options.finalScreenshot);
    if (render) render->DetachGl();
    return result;
}

}  // namespace engine
