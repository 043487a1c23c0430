#pragma once
// A scene and a virtual wall clock stepped frame by frame, like the headless runner, with a
// remote configuration manager of its own.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"
#include "engine/loop/headless_loop.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/remoteconfig/remote_config_manager.h"

namespace wattway_test {

namespace rc = VedazEvarav::RemoteConfig;

struct RemoteConfigRun {
    engine::Scene scene;
    engine::VirtualClock clock;
    rc::RemoteConfigManager manager;

    RemoteConfigRun() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        manager.Init();
    }
    ~RemoteConfigRun() { manager.Disconnect(); }

    void Connect(std::unique_ptr<rc::RemoteConfigSource> source, rc::RemoteConfigManager::Services services = {}) {
        manager.Connect(scene, clock, std::move(source), std::move(services));
    }

    std::int64_t Frame() const { return scene.Time().frameCount; }

    void Step(long frames = 1) { engine::RunHeadless(scene, clock, frames, {}); }

    // Steps until `done` holds, at most `maxFrames`. Pacing gives a worker thread real time to
    // answer while only a few virtual frames pass.
    bool StepUntil(const std::function<bool()>& done, long maxFrames, bool paced = false) {
        for (long i = 0; i < maxFrames && !done(); ++i) {
            if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return done();
    }
};

// What one A/B-test listener was told, and on which frame.
struct ABOutcome {
    bool told = false;
    rc::Error error = rc::Error::None;
    std::int64_t frame = -1;
    int calls = 0;
};

inline void Listen(RemoteConfigRun& run, ABOutcome& out) {
    run.manager.AddFetchedForABTestEventListener(
        [&run, &out] {
            out.told = true;
            out.error = rc::Error::None;
            out.frame = run.Frame();
            ++out.calls;
        },
        [&run, &out](rc::Error e) {
            out.told = true;
            out.error = e;
            out.frame = run.Frame();
            ++out.calls;
        });
}

inline int CountLog(const std::string& fragment) {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

class TempFolder {
public:
    TempFolder() : path_(*engine::MakeTemporaryFolder("wattway-remoteconfig-")) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace wattway_test
