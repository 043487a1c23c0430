/*
 * Opens a run, builds a window loop from its scene and clock, and hands both to the frame loop.
 * One shared WindowRun holds it all, and the exit status too. The hooks made here save after each
 * frame, and on suspend and quit the game is told first and its values saved after.
 */
#include "app/run_window.h"

#include <iostream>
#include <memory>

#include "app/exit_status.h"
#include "app/frame_rate_report.h"
#include "app/run_session.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"
#include "engine/loop/window_loop.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/persistent_saves.h"
#include "game/kit/application_status_detector.h"
#ifdef __EMSCRIPTEN__
#include "app/web/page_bridge.h"
#endif

namespace app {
namespace {

// Everything a window run uses, owned by the frame loop's closures: in a browser the loop goes
// on after RunWindowMode has returned.
struct WindowRun {
    Arguments args;
    // Declared before the loop, so it is destroyed after it: the loop is built from this run's
    // scene and clock.
    std::unique_ptr<RunSession> run;
    FrameRateReport rate{std::cout};
    std::unique_ptr<engine::WindowLoop> loop;
    int status = kExitOk;

    void SaveAll() {
        run->Store().Flush();
        engine::CommitSaves();
    }

    void Finish() {
        const engine::WindowLoopResult& result = loop->Finish();
        if (args.fps) rate.Finish();
        if (result.screenshotFailed) {
            std::cerr << "wattway: cannot write the screenshot " << *args.screenshotFile << "\n";
            status = kExitFailure;
        }
    }
};

// The hooks hold a plain reference because `w` owns the loop that keeps them; a shared pointer
// here would make a cycle and the run would never be freed.
engine::WindowLoopHooks MakeHooks(WindowRun& w) {
    using VedazEvarav::ApplicationStatusDetector;
    engine::WindowLoopHooks hooks;
    hooks.afterFrame = [&w] {
        w.SaveAll();
        if (w.args.fps) w.rate.FrameShown();
    };
    hooks.onSuspend = [&w] {
        // Told before the save, so that whatever the game stores in answer is flushed with it.
        ApplicationStatusDetector::NotifySuspend();
        w.SaveAll();
    };
    hooks.onResume = [] { ApplicationStatusDetector::NotifyResume(); };
    hooks.readyToShow = [&w] { return w.run->ReadyToShow(); };
    hooks.onQuit = [&w] {
        ApplicationStatusDetector::NotifyQuit();
        w.SaveAll();
    };
    return hooks;
}

}  // namespace

int RunWindowMode(const Arguments& args) {
    auto w = std::make_shared<WindowRun>();
    w->args = args;
    w->run = RunSession::Open(args, RunMode::Window, w->status);
    if (!w->run) return w->status;

    engine::WindowLoopOptions options;
    options.screenshotFolder = w->run->DataDir() / "screenshots";
    engine::EnsureFolder(options.screenshotFolder);
    if (args.frames) options.maxFrames = *args.frames;
    if (args.screenshotFile) options.finalScreenshot = *args.screenshotFile;
    // Both sizes are needed: a width of 540 with no height leaves the default window.
    if (args.windowWidth && args.windowHeight) {
        options.window.width = *args.windowWidth;
        options.window.height = *args.windowHeight;
    }
    options.unpaced = args.unpaced;
    w->loop = std::make_unique<engine::WindowLoop>(w->run->Scene(), w->run->Clock(), options, MakeHooks(*w));
    if (!w->loop->Opened()) {
        std::cerr << "wattway: " << w->loop->Result().error << "\n(with no display, run with --headless)\n";
        return kExitFailure;
    }
#ifdef __EMSCRIPTEN__
    ExposeToPage(*w->run);  // the page's own script reads the state and finds objects on screen
#endif
    // Each closure copies `w`, which keeps the run alive if this returns early. Only a finished
    // loop has a final status to give, such as the failure Finish sets for a screenshot.
    const bool finished = engine::RunFrameLoop([w] { return w->loop->Step(); }, [w] { w->Finish(); });
    return finished ? w->status : kExitOk;
}

}  // namespace app
