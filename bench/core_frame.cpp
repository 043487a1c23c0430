// Cost of one scene frame with many live routines and many updating components.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/scene.h"

namespace {

class Host : public engine::Component {};

class Ticker : public engine::Component {
public:
    std::uint64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
};

engine::Routine EveryFrame(std::uint64_t& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame();
    }
}

// 10,000 routines that each wait one frame in a loop, spread over 100 components.
void BM_Frame_10kRoutinesWaitingNextFrame(benchmark::State& state) {
    engine::Scene scene;
    std::uint64_t counter = 0;
    for (int c = 0; c < 100; ++c) {
        auto& host = scene.CreateObject("host").AddComponent<Host>();
        for (int r = 0; r < 100; ++r) host.StartRoutine(EveryFrame(counter));
    }
    scene.RunFrame();
    for (auto _ : state) scene.RunFrame();
    benchmark::DoNotOptimize(counter);
    state.counters["routine steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame_10kRoutinesWaitingNextFrame)->Unit(benchmark::kMicrosecond);

// 1,000 objects, each with a component that updates every frame.
void BM_Frame_1kComponentUpdates(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) scene.CreateObject("ticker").AddComponent<Ticker>();
    scene.RunFrame();
    for (auto _ : state) scene.RunFrame();
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame_1kComponentUpdates)->Unit(benchmark::kMicrosecond);

// The empty frame, for reference.
void BM_Frame_Empty(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) scene.RunFrame();
}
BENCHMARK(BM_Frame_Empty)->Unit(benchmark::kMicrosecond);

}  // namespace
