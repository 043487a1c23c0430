#include "app/run_headless.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/resources.h"
#include "engine/platform/state_report.h"
#include "engine/platform/wall_clock.h"

namespace app {
namespace {

nlohmann::json LogSection() {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : engine::Log::Captured()) lines.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    return lines;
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
    engine::StateReport report;

    report.AddSection("frame", [&] { return scene.Time().frameCount; });
    report.AddSection("time", [&] { return scene.Time().time; });
    report.AddSection("unscaledTime", [&] { return scene.Time().unscaledTime; });
    report.AddSection("timeScale", [&] { return scene.Time().timeScale; });
    report.AddSection("wallClock", [&] { return engine::FormatUtcDateTime(clock.NowUnixSeconds()); });
    report.AddSection("dataDir", [&] { return dataDir.string(); });
    report.AddSection("storedValues", [&] { return store.ToJson(); });

    const long frames = args.frames.value_or(60);
    engine::HeadlessLoopHooks hooks;
    // A kill loses at most the frame in progress.
    hooks.afterFrame = [&] { store.Flush(); };
    engine::RunHeadless(scene, clock, frames, hooks);

    store.Flush();
    report.AddSection("log", LogSection);
    if (args.stateFile && !WriteState(*args.stateFile, report.Build())) return kExitFailure;
    return kExitOk;
}

}  // namespace app
