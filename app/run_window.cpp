#include "app/run_window.h"

#include <iostream>

#include "app/exit_status.h"
#include "app/frame_rate_report.h"
#include "app/run_session.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"
#include "engine/loop/window_loop.h"
#include "game/kit/application_status_detector.h"

namespace app {

int RunWindowMode(const Arguments& args) {
    int status = kExitOk;
    auto run = RunSession::Open(args, RunMode::Window, status);
    if (!run) return status;
    engine::PreferenceStore& store = run->Store();

    using VedazEvarav::ApplicationStatusDetector;
    FrameRateReport rate(std::cout);
    engine::WindowLoopHooks hooks;
    hooks.afterFrame = [&] {
        store.Flush();
        if (args.fps) rate.FrameShown();
    };
    hooks.onSuspend = [&] {
        ApplicationStatusDetector::NotifySuspend();
        store.Flush();
    };
    hooks.onResume = [] { ApplicationStatusDetector::NotifyResume(); };
    hooks.readyToShow = [&run] { return run->ReadyToShow(); };
    hooks.onQuit = [&] {
        ApplicationStatusDetector::NotifyQuit();
        store.Flush();
    };

    engine::WindowLoopOptions options;
    options.screenshotFolder = run->DataDir() / "screenshots";
    engine::EnsureFolder(options.screenshotFolder);
    if (args.frames) options.maxFrames = *args.frames;
    if (args.screenshotFile) options.finalScreenshot = *args.screenshotFile;
    if (args.windowWidth && args.windowHeight) {
        options.window.width = *args.windowWidth;
        options.window.height = *args.windowHeight;
    }
    options.unpaced = args.unpaced;
    const engine::WindowLoopResult result = engine::RunWindowLoop(run->Scene(), run->Clock(), options, hooks);
    if (args.fps) rate.Finish();
    if (!result.opened) {
        std::cerr << "wattway: " << result.error << "\n(with no display, run with --headless)\n";
        return kExitFailure;
    }
    if (result.screenshotFailed) {
        std::cerr << "wattway: cannot write the screenshot " << *args.screenshotFile << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace app
