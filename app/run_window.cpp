#include "app/run_window.h"

#include <filesystem>
#include <iostream>

#include "app/run_headless.h"
#include "app/scene_setup.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/resources.h"
#include "engine/platform/wall_clock.h"
#include "engine/platform/window_loop.h"
#include "game/kit/application_status_detector.h"

namespace app {

int RunWindowMode(const Arguments& args) {
    std::filesystem::path dataDir;
    if (args.dataDir) {
        dataDir = *args.dataDir;
        if (!engine::EnsureFolder(dataDir)) return kExitBadArgument;
    } else if (auto folder = engine::UserDataFolder()) {
        dataDir = *folder;
    } else {
        return kExitFailure;
    }
    if (args.contentDir) {
        if (!std::filesystem::is_directory(*args.contentDir)) {
            std::cerr << "wattway: argument --content names no folder: " << *args.contentDir << "\n";
            return kExitBadArgument;
        }
        engine::Resources::SetContentRoot(*args.contentDir);
    }
    engine::PreferenceStore store(dataDir);
    engine::PreferenceStore::Installation storeInstallation(store);

    engine::SystemClock clock;
    engine::Scene scene(args.seed);
    AddEngineSystems(scene);
    if (args.scriptFile) {
        auto script = engine::LoadInputScript(*args.scriptFile, ScriptSteps());
        if (auto* error = std::get_if<engine::ScriptError>(&script)) {
            std::cerr << "wattway: " << error->Text() << "\n";
            return kExitBadArgument;
        }
        scene.GetSystem<engine::InputSystem>()->AddSource(
            std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(script))));
    }
    BuildStartScene(scene, args);

    using VedazEvarav::ApplicationStatusDetector;
    engine::WindowLoopHooks hooks;
    hooks.afterFrame = [&] { store.Flush(); };
    hooks.onSuspend = [&] {
        ApplicationStatusDetector::NotifySuspend();
        store.Flush();
    };
    hooks.onResume = [] { ApplicationStatusDetector::NotifyResume(); };
    hooks.onQuit = [&] {
        ApplicationStatusDetector::NotifyQuit();
        store.Flush();
    };

    engine::WindowLoopOptions options;
    options.screenshotFolder = dataDir / "screenshots";
    engine::EnsureFolder(options.screenshotFolder);
    if (args.frames) options.maxFrames = *args.frames;
    if (args.screenshotFile) options.finalScreenshot = *args.screenshotFile;
    const engine::WindowLoopResult result = engine::RunWindowLoop(scene, clock, options, hooks);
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
