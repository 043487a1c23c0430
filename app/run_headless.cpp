#include "app/run_headless.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/scene_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/folders.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/offscreen_gl.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/resources.h"
#include "engine/platform/state_report.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "game/flow/game_boot.h"
#include "game/framework/remoteconfig/remote_config_setup.h"

namespace app {
namespace {

nlohmann::json LogSection() {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : engine::Log::Captured()) lines.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    return lines;
}

// Draws the scene as the last frame left it into an offscreen framebuffer of the window's default
// size and writes it as a PNG. Drawing changes nothing, so the run's state is the same with or
// without a screenshot.
bool WriteScreenshot(engine::Scene& scene, const std::string& file) {
    auto* render = scene.GetSystem<engine::RenderSystem>();
    std::string error;
    auto gl = engine::OffscreenGl::Create(540, 960, error);
    if (!render || !gl) {
        std::cerr << "wattway: cannot draw the screenshot " << file << ": " << (render ? error : "no renderer") << "\n";
        return false;
    }
    if (!render->AttachGl(gl->Target())) return false;
    render->DrawNow(scene);
    const bool ok = engine::SaveScreenshot(*render, file);
    render->DetachGl();
    if (!ok) std::cerr << "wattway: cannot write the screenshot " << file << "\n";
    return ok;
}

bool WriteState(const std::string& file, const nlohmann::json& state) {
    const std::string text = state.dump(2) + "\n";
    if (file == "-") {
        std::cout << text;
        return true;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "wattway: cannot write state file " << file << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunHeadlessMode(const Arguments& args) {
    std::filesystem::path dataDir;
    if (args.dataDir) {
        dataDir = *args.dataDir;
        if (!engine::EnsureFolder(dataDir)) return kExitBadArgument;
    } else if (auto tmp = engine::MakeTemporaryFolder("wattway-data-")) {
        dataDir = *tmp;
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

    engine::VirtualClock clock(args.now.value_or(engine::VirtualClock::kDefaultStart));
    engine::Scene scene(args.seed);
    AddEngineSystems(scene);
    engine::ScriptPlayer* script = nullptr;
    if (args.scriptFile) {
        auto loaded = engine::LoadInputScript(*args.scriptFile, ScriptSteps());
        if (auto* error = std::get_if<engine::ScriptError>(&loaded)) {
            std::cerr << "wattway: " << error->Text() << "\n";
            return kExitBadArgument;
        }
        script = static_cast<engine::ScriptPlayer*>(&scene.GetSystem<engine::InputSystem>()->AddSource(
            std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(loaded)))));
    }
    BuildStartScene(scene, args);
    engine::StateReport report;
    // The remote configuration joins before the game boots and leaves before the scene goes. The
    // game runs beside the start scene's objects (the demo room until stages exist).
    auto remoteConfig = VedazEvarav::RemoteConfig::ConnectRemoteConfig(scene, clock, {args.remoteConfig, dataDir});
    if (!args.uiGallery) {
        GameBootOptions boot;
        boot.level = args.level;
        boot.report = &report;
        boot.keepCurrentObjects = true;
        BootGame(scene, boot);
    }

    report.AddSection("frame", [&] { return scene.Time().frameCount; });
    report.AddSection("time", [&] { return scene.Time().time; });
    report.AddSection("unscaledTime", [&] { return scene.Time().unscaledTime; });
    report.AddSection("timeScale", [&] { return scene.Time().timeScale; });
    report.AddSection("wallClock", [&] { return engine::FormatUtcDateTime(clock.NowUnixSeconds()); });
    report.AddSection("dataDir", [&] { return dataDir.string(); });
    report.AddSection("storedValues", [&] { return store.ToJson(); });

    // A script without --frames runs until its last step is done and its last touch was read.
    const long frames = args.frames.value_or(script ? -1 : 60);
    engine::HeadlessLoopHooks hooks;
    if (script && !args.frames) {
        hooks.beforeFrame = [&](long) { return !script->Finished() || scene.GetSystem<engine::InputSystem>()->PendingCount() > 0; };
    }
    // A kill loses at most the frame in progress.
    hooks.afterFrame = [&] { store.Flush(); };
    engine::RunHeadless(scene, clock, frames, hooks);

    store.Flush();
    if (args.screenshotFile && !WriteScreenshot(scene, *args.screenshotFile)) return kExitFailure;
    report.AddSection("log", LogSection);
    if (args.stateFile && !WriteState(*args.stateFile, report.Build())) return kExitFailure;
    return kExitOk;
}

}  // namespace app
