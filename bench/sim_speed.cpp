// Headless simulation speed of the game, as a multiple of real time: "x_realtime" is seconds of
// game simulated per second of processor time (each frame is 1/60 s of game). Every stage of the
// Default pattern is measured standing (cables, devices and the game loop still run) and while a
// finger carries plugs from socket to socket through the whole input path; the heaviest stage for
// each, found by that measuring, is then run longer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>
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
#include "game/root/stage_setup.h"
#include "game/templates/template_list.h"

namespace {

struct Heaviest {
    int level = 1;
    std::string id;
    int plugs = 1;
    int sockets = 1;
    double xRealtime = 0;  // standing, as measured when it was picked
    double xDragging = 0;  // with plugs carried about, over the frames it stayed in play
    int draggedFrames = 0;      // those frames
    std::string draggingFault;  // how the script ended its play: cleared or lost, and when
};

constexpr double kStandingGoal = 300.0;  // times real time, every stage standing
constexpr double kDraggingGoal = 200.0;  // times real time, the heaviest stage with a plug carried

std::unique_ptr<app::RunSession> OpenLevel(int level, const std::filesystem::path& folder) {
    app::Arguments args;
    args.headless = true;
    args.level = level;
    args.dataDir = folder.string();
    int status = app::kExitOk;
    return app::RunSession::Open(args, app::RunMode::Headless, status);
}

// This thread's processor time: a shared machine's other work does not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plugs carried from socket to socket, 20 frames a drag and 10 at rest, for 400 drags. The last
// plug is never carried, so the stage is never cleared; a stage of one plug carries it between
// its device and two floor points instead.
nlohmann::json DragAround(const Heaviest& stage) {
    const int carried = std::max(stage.plugs - 1, 1);
    nlohmann::json steps = nlohmann::json::array();
    for (int i = 0; i < 400; ++i) {
        nlohmann::json to = "socket:" + std::to_string((i * 7 + 3) % stage.sockets);
        if (stage.plugs < 2) to = i % 3 == 0 ? nlohmann::json("device:0") : nlohmann::json::array({i % 3 == 1 ? -1.5 : 1.5, 1.0});
        steps.push_back({{"drag", "plug:" + std::to_string(i % carried)}, {"to", to}, {"frames", 20}, {"rest", 10}});
    }
    return steps;
}

int CurrentLevel() { return MyGameManager::HasInstance() ? MyGameManager::Instance()->CurrentLevel() : -1; }
bool InGame() { return MyGameManager::HasInstance() && MyGameManager::Instance()->CurrentState() == GameState::InGame; }

void CarryPlugs(engine::Scene& scene, const Heaviest& stage) {
    auto script = engine::ParseInputScript(DragAround(stage), app::ScriptSteps());
    scene.GetSystem<engine::InputSystem>()->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(script))));
}

// Times real time of `stage` with plugs carried, over `frames` frames after a second to settle
// and a second of the script (the better of two runs, in processor time). Only frames that begin
// and end with the stage in play count: one the script clears or loses is measured up to there,
// and `fault` says how it ended and when.
double DraggingSpeed(Heaviest& stage, int frames, std::string& fault) {
    auto folder = engine::MakeTemporaryFolder("wattway-bench-");
    if (!folder) return 0;
    double speed = 0;
    if (auto run = OpenLevel(stage.level, *folder)) {
        engine::Scene& scene = run->Scene();
        for (int i = 0; i < 60; ++i) scene.RunFrame();
        CarryPlugs(scene, stage);
        for (int i = 0; i < 60; ++i) scene.RunFrame();
        const int level = CurrentLevel();
        const auto inPlay = [&] { return InGame() && CurrentLevel() == level; };
        int total = 0;
        for (int pass = 0; pass < 2 && inPlay(); ++pass) {
            double spent = 0;
            int played = 0;
            for (; played < frames; ++played) {
                const double begin = ThreadSeconds();
                scene.RunFrame();
                const double end = ThreadSeconds();
                if (!inPlay()) break;
                spent += end - begin;
            }
            total += played;
            if (played > 0) speed = std::max(speed, played / 60.0 / std::max(spent, 1e-9));
        }
        stage.draggedFrames = total;
        if (!inPlay()) fault = std::string(CurrentLevel() != level ? "cleared" : "lost") + " after " + std::to_string(total) + " frames";
    }
    std::filesystem::remove_all(*folder);
    return speed;
}

// Times real time of `level` standing, over `frames` frames after a second to settle (the better
// of two runs of the frames, in processor time, as the benchmark's own figures are).
double StandingSpeed(int level, int frames) {
    auto folder = engine::MakeTemporaryFolder("wattway-bench-");
    if (!folder) return 0;
    double speed = 0;
    if (auto run = OpenLevel(level, *folder)) {
        for (int i = 0; i < 60; ++i) run->Scene().RunFrame();
        for (int pass = 0; pass < 2; ++pass) {
            const double begin = ThreadSeconds();
            for (int i = 0; i < frames; ++i) run->Scene().RunFrame();
            speed = std::max(speed, frames / 60.0 / std::max(ThreadSeconds() - begin, 1e-9));
        }
    }
    std::filesystem::remove_all(*folder);
    return speed;
}

// Every stage of the first pattern, measured standing; the slowest (the heaviest) is kept.
const std::vector<Heaviest>& MeasuredStages() {
    static const std::vector<Heaviest> stages = [] {
        std::vector<Heaviest> out;
        StageLoadResult loaded = LoadStageFiles(BuildTemplateCatalog());
        if (!loaded.Ok() || loaded.content->stagePatterns.empty()) return out;
        int level = 0;
        for (const auto& pack : loaded.content->stagePatterns.front().Packs) {
            for (const auto& stage : pack->Stages) {
                ++level;
                out.push_back({level, stage->id, static_cast<int>(stage->objectData.size()), static_cast<int>(stage->socketData.size()), 0, 0, 0, {}});
            }
        }
        for (Heaviest& h : out) h.xRealtime = StandingSpeed(h.level, 240);
        return out;
    }();
    return stages;
}

// The same stages, each also measured with plugs carried.
const std::vector<Heaviest>& MeasuredDragging() {
    static const std::vector<Heaviest> stages = [] {
        std::vector<Heaviest> out = MeasuredStages();
        for (Heaviest& h : out) h.xDragging = DraggingSpeed(h, 300, h.draggingFault);
        return out;
    }();
    return stages;
}

Heaviest FindHeaviest() {
    const auto& stages = MeasuredStages();
    if (stages.empty()) return {};
    return *std::min_element(stages.begin(), stages.end(), [](const Heaviest& a, const Heaviest& b) { return a.xRealtime < b.xRealtime; });
}

// A figure from fewer frames in play than this says little.
constexpr int kFewestDraggedFrames = 120;

// The slowest stage while dragging, of those measured long enough; with `keptInPlay`, only of
// those the script kept in play throughout (a long run there measures that stage alone).
Heaviest FindHeaviestDragging(bool keptInPlay) {
    const auto& stages = MeasuredDragging();
    const Heaviest* slowest = nullptr;
    for (const Heaviest& h : stages) {
        if (h.draggedFrames < kFewestDraggedFrames || (keptInPlay && !h.draggingFault.empty())) continue;
        if (!slowest || h.xDragging < slowest->xDragging) slowest = &h;
    }
    return slowest ? *slowest : Heaviest{};
}

void RunStage(benchmark::State& state, bool dragging) {
    engine::Log::SetEchoToStderr(false);
    const Heaviest heaviest = dragging ? FindHeaviestDragging(true) : FindHeaviest();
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
    if (dragging) CarryPlugs(scene, heaviest);
    const int level = CurrentLevel();
    const GameState before = MyGameManager::HasInstance() ? MyGameManager::Instance()->CurrentState() : GameState::Ready;
    for (auto _ : state) scene.RunFrame();
    if (CurrentLevel() != level) {
        state.SkipWithError("the stage was cleared: the figure would mix in another stage");
    } else if (dragging ? !InGame() : !MyGameManager::HasInstance() || MyGameManager::Instance()->CurrentState() != before) {
        // Standing, the game waits for its first touch; carrying plugs, it plays.
        state.SkipWithError("the stage was lost: the figure would mix in another screen");
    }
    state.SetLabel(heaviest.id);
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["x_goal"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0 / (dragging ? kDraggingGoal : kStandingGoal),
                                                  benchmark::Counter::kIsRate);
    run.reset();
    std::filesystem::remove_all(*folder);
}

void BM_HeaviestStageIdle(benchmark::State& state) { RunStage(state, false); }

// Each stage standing, once: the slowest as a multiple of the goal (every stage must meet it).
void BM_EveryStageStanding(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    for (auto _ : state) {
        const auto& stages = MeasuredStages();
        if (stages.empty()) {
            state.SkipWithError("no stages");
            return;
        }
        const Heaviest slowest = FindHeaviest();
        std::string under;
        int count = 0;
        for (const Heaviest& h : stages) {
            if (h.xRealtime >= kStandingGoal) continue;
            under += (count++ ? "," : "") + h.id;
        }
        state.SetLabel("slowest " + slowest.id + (count ? "; under the goal: " + under : ""));
        state.counters["slowest_x_realtime"] = slowest.xRealtime;
        state.counters["slowest_x_goal"] = slowest.xRealtime / kStandingGoal;
        state.counters["stages_under_goal"] = count;
    }
}
// Each stage with plugs carried, once: the slowest as a multiple of the goal. A stage that the
// script clears or loses is measured while it was in play and named apart.
void BM_EveryStageDragging(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    for (auto _ : state) {
        const auto& stages = MeasuredDragging();
        if (stages.empty()) {
            state.SkipWithError("no stages");
            return;
        }
        const Heaviest slowest = FindHeaviestDragging(false);
        std::string under, faults;
        int count = 0;
        for (const Heaviest& h : stages) {
            if (!h.draggingFault.empty()) faults += (faults.empty() ? "" : ",") + h.id + " " + h.draggingFault;
            if (h.draggedFrames < kFewestDraggedFrames || h.xDragging >= kDraggingGoal) continue;
            under += (count++ ? "," : "") + h.id;
        }
        state.SetLabel("slowest " + slowest.id + (count ? "; under the goal: " + under : "") + (faults.empty() ? "" : "; out of play: " + faults));
        state.counters["slowest_x_realtime"] = slowest.xDragging;
        state.counters["slowest_x_goal"] = slowest.xDragging / kDraggingGoal;
        state.counters["stages_under_goal"] = count;
    }
}
void BM_HeaviestStageDragging(benchmark::State& state) { RunStage(state, true); }

BENCHMARK(BM_EveryStageStanding)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeaviestStageIdle)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_EveryStageDragging)->Unit(benchmark::kMillisecond)->Iterations(1);
// A fixed number of frames, all inside the script (400 drags of 30 frames), so every run measures
// the same work: with a time limit a faster build ran past the script's end into idle frames.
BENCHMARK(BM_HeaviestStageDragging)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
