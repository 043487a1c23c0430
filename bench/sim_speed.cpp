// Headless simulation speed of the game on its heaviest stage (the Default pattern's stage with the
// most devices, sockets and other objects), as a multiple of real time: "x_realtime" is seconds of
// game simulated per second of wall time (each frame is 1/60 s of game). "idle" lets the stage
// stand (cables, devices and the game loop still run); "dragging" keeps a finger carrying plugs
// from socket to socket through the whole input path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/exit_status.h"
#include "app/run_session.h"
#include "app/scene_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/folders.h"
#include "game/flow/my_game_manager.h"
#include "game/stage/stage_setup.h"
#include "game/templates/template_list.h"

namespace {

struct Heaviest {
    int level = 1;
    std::string id;
    int plugs = 1;
    int sockets = 1;
};

// The stage with the most parts, by its level in the first pattern.
Heaviest FindHeaviest() {
    Heaviest best;
    StageLoadResult loaded = LoadStageFiles(BuildTemplateCatalog());
    if (!loaded.Ok() || loaded.content->stagePatterns.empty()) return best;
    int level = 0, most = -1;
    for (const auto& pack : loaded.content->stagePatterns.front().Packs) {
        for (const auto& stage : pack->Stages) {
            ++level;
            const int parts = static_cast<int>(stage->objectData.size() * 3 + stage->hookUpObjectData.size() * 3 + stage->socketData.size() * 2 +
                                               stage->otherObjectData.size());
            if (parts > most) {
                most = parts;
                best = {level, stage->id, static_cast<int>(stage->objectData.size()), static_cast<int>(stage->socketData.size())};
            }
        }
    }
    return best;
}

// The last plug is never carried, so the stage is never cleared: every frame is this stage's.
nlohmann::json DragAround(const Heaviest& stage) {
    const int carried = std::max(stage.plugs - 1, 1);
    nlohmann::json steps = nlohmann::json::array();
    for (int i = 0; i < 400; ++i) {
        steps.push_back({{"drag", "plug:" + std::to_string(i % carried)}, {"to", "socket:" + std::to_string((i * 7 + 3) % stage.sockets)}, {"frames", 20}, {"rest", 10}});
    }
    return steps;
}

int CurrentLevel() { return MyGameManager::HasInstance() ? MyGameManager::Instance()->CurrentLevel() : -1; }

void RunStage(benchmark::State& state, bool dragging) {
    engine::Log::SetEchoToStderr(false);
    const Heaviest heaviest = FindHeaviest();
    auto folder = engine::MakeTemporaryFolder("wattway-bench-");
    app::Arguments args;
    args.headless = true;
    args.level = heaviest.level;
    args.dataDir = folder->string();
    int status = app::kExitOk;
    auto run = app::RunSession::Open(args, app::RunMode::Headless, status);
    if (!run) {
        state.SkipWithError("the game could not start");
        return;
    }
    engine::Scene& scene = run->Scene();
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    if (dragging) {
        auto script = engine::ParseInputScript(DragAround(heaviest), app::ScriptSteps());
        scene.GetSystem<engine::InputSystem>()->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(script))));
    }
    const int level = CurrentLevel();
    for (auto _ : state) scene.RunFrame();
    if (CurrentLevel() != level) state.SkipWithError("the stage was cleared: the figure would mix in another stage");
    state.SetLabel(heaviest.id);
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    run.reset();
    std::filesystem::remove_all(*folder);
}

void BM_HeaviestStageIdle(benchmark::State& state) { RunStage(state, false); }
void BM_HeaviestStageDragging(benchmark::State& state) { RunStage(state, true); }

BENCHMARK(BM_HeaviestStageIdle)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// A fixed number of frames, all inside the script (400 drags of 30 frames), so every run measures
// the same work: with a time limit a faster build ran past the script's end into idle frames.
BENCHMARK(BM_HeaviestStageDragging)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
