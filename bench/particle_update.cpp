// Cost of particles per frame: the simulation step of 2,000 live particles, and the making of
// their camera-facing quads for the draw list.
#include <benchmark/benchmark.h>

#include "engine/anim/particle_system.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace {

// A looping system that keeps 2,000 particles alive: 1,000 born a second, each living 2 s.
engine::ParticleSystem& Fountain(engine::Scene& scene) {
    engine::ParticleSystemSettings s;
    s.looping = true;
    s.playOnAwake = true;
    s.rateOverTime = 1000.0f;
    s.startLifetime = 2.0f;
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.1f, 0.3f};
    s.gravityModifier = 0.3f;
    s.drag = 0.5f;
    // The cap equals rate times lifetime, 1000 x 2 = 2000. Raising either of those without raising
    // the cap leaves the count at 2,000, and a lower cap would shrink the load.
    s.maxParticles = 2000;
    s.shape.type = engine::ParticleShape::Sphere;
    s.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    s.alphaOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
    auto& system = scene.CreateObject("fountain").AddComponent<engine::ParticleSystem>(s);
    // 150 steps of 1/60 s make 2.5 s, longer than the 2 s lifetime, so the first particles have
    // already died and births balance deaths when timing starts.
    for (int i = 0; i < 150; ++i) system.Simulate(1.0f / 60.0f);
    return system;
}

void BM_Particles_Update2000(benchmark::State& state) {
    engine::Scene scene;
    engine::ParticleSystem& system = Fountain(scene);
    for (auto _ : state) system.Simulate(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(system.ParticleCount());
    // Uses the count left after the last step for all iterations, which holds because the
    // population is steady: 10,000 iterations at 2,000 particles give 20 million steps, divided by
    // the measured time.
    state.counters["particle steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(system.ParticleCount()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Particles_Update2000)->Unit(benchmark::kMicrosecond);

void BM_Particles_Billboards2000(benchmark::State& state) {
    engine::Scene scene;
    engine::ParticleSystem& system = Fountain(scene);
    engine::GameObject& eye = scene.CreateObject("camera");
    eye.GetTransform().SetPosition({0, 2, -12});
    const engine::Camera& camera = eye.AddComponent<engine::Camera>();
    std::vector<engine::TransientVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (auto _ : state) {
        // clear() keeps the capacity, so once the vectors have grown, later iterations measure
        // filling them and not allocating.
        vertices.clear();
        indices.clear();
        system.AppendGeometry(camera, vertices, indices);
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["particles"] = static_cast<double>(system.ParticleCount());
}
BENCHMARK(BM_Particles_Billboards2000)->Unit(benchmark::kMicrosecond);

}  // namespace
