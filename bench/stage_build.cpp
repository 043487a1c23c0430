// Cost of building the largest stage of the game's content (most devices, sockets and other
// objects): CleanStage, GenerateStage and SetLinkObj under one root, as a level start or a retry
// does; and the first frame after it (the parts start, the cables are laid, the physics steps).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/render/render_system.h"
#include "game/stage/stage_instance.h"
#include "game/root/stage_setup.h"
#include "game/templates/template_list.h"

namespace {

struct Largest {
    std::shared_ptr<const StageData> stage;
    std::size_t placements = 0;
};

Largest FindLargest(const StageContent& content) {
    Largest best;
    for (const auto& s : content.stages) {
        const std::size_t n = s->objectData.size() * 2 + s->hookUpObjectData.size() * 2 + s->socketData.size() + s->otherObjectData.size();
        if (n > best.placements) best = {s, n};
    }
    return best;
}

struct Bench {
    engine::Scene scene{1};
    std::shared_ptr<const StageTemplateCatalog> catalog;
    Largest largest;
    engine::GameObject* root = nullptr;

    explicit Bench(benchmark::State& state) {
        engine::Log::SetEchoToStderr(false);
        scene.AddSystem(std::make_unique<engine::RenderSystem>());
        catalog = RegisterAllTemplates(scene);
        StageLoadResult loaded = LoadStageFiles(*catalog);
        if (!loaded.Ok()) {
            state.SkipWithError(loaded.ErrorText().c_str());
            return;
        }
        largest = FindLargest(*loaded.content);
        root = &scene.CreateObject("StageRoot");
        state.SetLabel(largest.stage->id + " (" + std::to_string(largest.placements) + " placements)");
    }
    StageInstance& Build() {
        StageBuildHooks hooks;
        hooks.catalog = catalog.get();
        return StageInstance::Init(largest.stage, *root, hooks);
    }
};

void BM_BuildLargestStage(benchmark::State& state) {
    Bench b(state);
    if (!b.root) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&b.Build());
        // The stage before goes at the end of the frame, as between two builds in the game.
        state.PauseTiming();
        b.scene.RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLargestStage)->Unit(benchmark::kMicrosecond);

void BM_BuildLargestStageAndItsFirstFrame(benchmark::State& state) {
    Bench b(state);
    if (!b.root) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&b.Build());
        b.scene.RunFrame();
    }
}
BENCHMARK(BM_BuildLargestStageAndItsFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
