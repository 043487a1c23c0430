// Cost of the game flow on its own, with the empty placeholder stage: one frame of play (the
// manager's clear and loss checks, the waiting routines, the panels), and one whole stage cycle
// inside a level (clear, the 1.25 s presentation, the next game's start-up and build).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "game/flow/game_boot.h"
#include "game/flow/my_game_manager.h"
#include "tests/support/flow_doubles.h"
#include "tests/support/placeholder_panels.h"
#include "tests/support/stage_generator_placeholder.h"

namespace {

struct Game {
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation{store};
    engine::Scene scene{1};

    Game() {
        engine::Log::SetEchoToStderr(false);
        GameBootOptions options;
        options.services = FlowServiceDoubles();  // the remote configuration's fetch fails on the next frames
        BootGame(scene, options);
        RunUntil([&] { return Manager().IsInitialized(); });
        Start();
    }
    MyGameManager& Manager() { return *MyGameManager::Instance(); }
    PlaceholderPanel& Title() {
        return dynamic_cast<PlaceholderPanel&>(*UIManager::Instance()->GetPanelSwitcher()->GetPanel(PanelType::Title));
    }
    PlaceholderStageData& Stage() {
        return *dynamic_cast<StageGeneratorPlaceholder&>(*Manager().Stage()->Generator()).CurrentStage();
    }
    template <class F>
    int RunUntil(F done) {
        int frames = 0;
        while (!done() && frames < 10000) {
            scene.RunFrame();
            ++frames;
        }
        return frames;
    }
    void Start() {
        Title().Proceed();
        RunUntil([&] { return Manager().CurrentState() == GameState::InGame; });
    }
};

void BM_FlowPlayingFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.scene.RunFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlowPlayingFrame);

void BM_FlowStageCycle(benchmark::State& state) {
    Game game;
    long frames = 0;
    for (auto _ : state) {
        // Level 1 stays inside its level (index 1..3) for three clears; then ChangeLevel goes back.
        if (game.Manager().CurrentStageIndex >= 3) {
            game.Manager().ChangeLevel(1);
            game.Start();
        }
        game.Stage().SetClear(true);
        frames += game.RunUntil([&] { return game.Manager().CurrentState() == GameState::Ready; });
        game.Start();
    }
    state.counters["frames/cycle"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FlowStageCycle);

}  // namespace
