#include "engine/loop/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/loop/frame_pacer.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/offer_file.h"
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

struct WindowLoop::State {
    State(Scene& s, WallClock& c, WindowLoopOptions o, WindowLoopHooks h) : scene(s), clock(c), options(std::move(o)), hooks(std::move(h)) {}
    Scene& scene;
    WallClock& clock;
    WindowLoopOptions options;
    WindowLoopHooks hooks;
    std::unique_ptr<SdlWindow> window;
    RenderSystem* render = nullptr;
    InputSystem* input = nullptr;
    bool hiddenUntilReady = false;
    bool finished = false;
    bool minimized = false;
    bool suspended = false;
    bool swapPaces = false;
    bool hostPaces = false;
    int racing = 0;
    FramePacer pacer{FrameTime::kFrameSeconds};
    std::uint64_t last = 0;
};

WindowLoop::WindowLoop(Scene& scene, WallClock& clock, WindowLoopOptions options, WindowLoopHooks hooks)
    : state_(std::make_unique<State>(scene, clock, std::move(options), std::move(hooks))) {
    State& s = *state_;
    // A window that waits for its first scene opens hidden: it appears with a picture in it.
    WindowOptions windowOptions = s.options.window;
    windowOptions.noVsync = windowOptions.noVsync || s.options.unpaced;
    s.hiddenUntilReady = !windowOptions.hidden && s.hooks.readyToShow;
    if (s.hiddenUntilReady) windowOptions.hidden = true;
    s.window = SdlWindow::Open(windowOptions, result_.error);
    if (!s.window) return;
    result_.opened = true;

    s.render = scene.GetSystem<RenderSystem>();
    s.input = scene.GetSystem<InputSystem>();
    if (s.render && !s.render->AttachGl(s.window->Target())) s.render = nullptr;
    if (s.render) Log::Info("drawing with " + s.render->GlRendererName());

    // A 60 Hz display paces the loop through the swap; otherwise the loop sleeps until each frame
    // is due. Either way the thread is idle between frames. A host that calls each step itself
    // (a browser) paces them.
    s.hostPaces = HostPacesFrames();
    s.swapPaces = s.window->SyncsToSixtyHertz();
    Log::Info(s.hostPaces ? "frames paced by the host" : s.options.unpaced ? "frames unpaced" : s.swapPaces ? "frames paced by the display's vertical sync" : "frames paced by a timer");
    s.last = SDL_GetPerformanceCounter();
}

WindowLoop::~WindowLoop() { Finish(); }

bool WindowLoop::Step() {
    if (!result_.opened || state_->finished) return false;
    State& s = *state_;
    if (s.options.maxFrames >= 0 && result_.frames >= s.options.maxFrames) return false;
    const double period = FrameTime::kFrameSeconds;
    // A swap that claims vertical sync yet returns at once (some compositors do) would let the loop
    // race: after this many frames in a row shorter than three quarters of a period, the timer paces.
    constexpr int kRacingFrames = 10;

    WindowEvents events = s.window->Poll(s.input);
    if (s.hiddenUntilReady) {
        // Not shown yet: no focus to lose, nothing to minimise.
        events.suspended = events.minimized = false;
    }
    if (events.suspended && !s.suspended) {
        s.suspended = true;
        if (s.hooks.onSuspend) s.hooks.onSuspend();
    }
    if (events.resumed && s.suspended) {
        s.suspended = false;
        if (s.hooks.onResume) s.hooks.onResume();
    }
    if (events.quit) return false;
    if (events.minimized) s.minimized = true;
    if (events.restored || events.resumed) s.minimized = false;
    if (s.minimized) {
        if (!s.hostPaces) s.window->WaitForEvent(100);
        s.last = SDL_GetPerformanceCounter();
        s.pacer.Restart();  // no catching up on the frames spent away
        return true;
    }
    if (s.hooks.beforeFrame && !s.hooks.beforeFrame(result_.frames)) return false;

    const std::uint64_t now = SDL_GetPerformanceCounter();
    double delta = TickSeconds(now - s.last);
    // After a stall (a debugger, a dragged window) count one frame, not the stall.
    if (delta > 0.25) delta = period;
    s.last = now;
    if (s.swapPaces && !s.hostPaces && !s.hiddenUntilReady && result_.frames > 0) {
        s.racing = delta < 0.75 * period ? s.racing + 1 : 0;
        if (s.racing >= kRacingFrames) {
            s.swapPaces = false;
            s.pacer.Restart();
            Log::Info("the swap does not wait for the display: frames paced by a timer");
        }
    }
    if (s.render) s.render->SetTarget(s.window->Target());
    s.clock.Advance(delta);
    s.scene.RunFrame(delta);
    ++result_.frames;
    if (s.render && events.screenshot) {
        const std::filesystem::path file = ScreenshotName(s.options.screenshotFolder, s.scene.Time().frameCount);
        if (SaveScreenshot(*s.render, file)) OfferToUser(file);
    }
    if (s.hiddenUntilReady && (s.hooks.readyToShow() || result_.frames >= kMaxHiddenFrames)) {
        s.hiddenUntilReady = false;
        s.window->Show();
        Log::Info("the window shows frame " + std::to_string(s.scene.Time().frameCount) + " first");
    }
    s.window->Swap();
    if (s.options.unpaced) s.window->Finish();
    if (s.hooks.afterFrame) s.hooks.afterFrame();

    if (!s.swapPaces && !s.options.unpaced && !s.hostPaces) s.pacer.WaitForNextFrame();
    return true;
}

const WindowLoopResult& WindowLoop::Finish() {
    if (!result_.opened || state_->finished) return result_;
    State& s = *state_;
    s.finished = true;
    if (s.hooks.onQuit) s.hooks.onQuit();
    if (!s.options.finalScreenshot.empty()) {
        result_.screenshotFailed = !s.render || result_.frames == 0 || !SaveScreenshot(*s.render, s.options.finalScreenshot);
    }
    if (s.render) s.render->DetachGl();
    return result_;
}

WindowLoopResult RunWindowLoop(Scene& scene, WallClock& clock, const WindowLoopOptions& options, const WindowLoopHooks& hooks) {
    WindowLoop loop(scene, clock, options, hooks);
    while (loop.Step()) {
    }
    return loop.Finish();
}

}  // namespace engine
