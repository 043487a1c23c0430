#include "app/run_headless.h"

#include <fstream>
#include <iostream>

#include "app/run_session.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/loop/headless_loop.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

namespace app {
namespace {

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
    // Log lines quote what bad files held, and paths are whatever bytes the file system has: bytes
    // that are not UTF-8 are written as U+FFFD rather than refusing the whole state.
    const std::string text = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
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
    int status = kExitOk;
    auto run = RunSession::Open(args, RunMode::Headless, status);
    if (!run) return status;
    engine::Scene& scene = run->Scene();
    engine::ScriptPlayer* script = run->Script();

    // A script without --frames runs until its last step is done and its last touch was read.
    const long frames = args.frames.value_or(script ? -1 : 60);
    engine::HeadlessLoopHooks hooks;
    if (script && !args.frames) {
        hooks.beforeFrame = [&](long) { return !script->Finished() || scene.GetSystem<engine::InputSystem>()->PendingCount() > 0; };
    }
    // A kill loses at most the frame in progress.
    hooks.afterFrame = [&] { run->Store().Flush(); };
    engine::RunHeadless(scene, run->Clock(), frames, hooks);

    run->Store().Flush();
    if (args.screenshotFile && !WriteScreenshot(scene, *args.screenshotFile)) return kExitFailure;
    if (args.stateFile && !WriteState(*args.stateFile, run->Report().Build())) return kExitFailure;
    return kExitOk;
}

}  // namespace app
