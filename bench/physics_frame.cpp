// Cost of one frame's physics: the world step (bodies, contacts, events) plus the rope step.
// The game's case is 50 bodies and 8 cables of 24 particles; the other sizes show how the cost
// grows with bodies and with particles. "awake" keeps every body moving (none falls asleep);
// "resting" lets the loose bodies settle as they do on a stage, while the plugs keep being dragged.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"
#include "engine/rope/rope_system.h"

namespace {

// Builds a walled floor of boxes and spheres, some of them plugs tied by a cable to a device, and
// advances it one frame at a time. The constructor lays everything out, Frame sets velocities and
// then runs the scene, and PhysicsFrame warms the stage up before timing the same call. The body
// pointers refer to components held in the scene, so they are usable only while it lives. Plugs
// fill the first places in both lists, and Frame relies on that order to tell them from loose
// bodies.
struct Stage {
    engine::Scene scene;
    std::vector<engine::RigidBody*> bodies;
    std::vector<engine::RigidBody*> plugs;

    Stage(int bodyCount, int ropeCount, int particles) {
        engine::Log::SetEchoToStderr(false);
        scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene));
        scene.AddSystem(std::make_unique<engine::RopeSystem>());
        Wall({0, -0.5f, 0}, {30, 1, 30});
        Wall({15, 1, 0}, {1, 3, 30});
        Wall({-15, 1, 0}, {1, 3, 30});
        Wall({0, 1, 15}, {30, 3, 1});
        Wall({0, 1, -15}, {30, 3, 1});
        for (int i = 0; i < bodyCount; ++i) {
            // The first ropeCount bodies become plugs, so there are never more cables than bodies.
            const bool plug = i < ropeCount;
            auto& o = scene.CreateObject("body");
            const float x = -12.0f + 3.0f * static_cast<float>(i % 9);
            const float z = -12.0f + 3.0f * static_cast<float>((i / 9) % 9);
            // Bodies fill a 9 by 9 grid, 3 apart from -12 to 12, and every 81 start a new layer
            // 1.2 higher. Body 100 has column 1 and row 11 % 9 = 2, so it starts at (-9, 1.7, -6).
            o.GetTransform().SetPosition({x, 0.5f + 1.2f * static_cast<float>(i / 81), z});
            if (i % 2 == 0) {
                o.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
            } else {
                o.AddComponent<engine::SphereCollider>().SetRadius(0.35f);
            }
            auto& body = o.AddComponent<engine::RigidBody>();
            bodies.push_back(&body);
            if (!plug) continue;
            plugs.push_back(&body);
            auto& device = scene.CreateObject("device");
            // The offset of 2 on both axes puts the device between grid points, so its 1-wide box
            // starts clear of the bodies around it.
            device.GetTransform().SetPosition({x + 2, 0.5f, z + 2});
            device.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
            auto& ropeObject = scene.CreateObject("cable");
            ropeObject.GetTransform().SetPosition({x + 2, 0.5f, z + 2});
            auto& rope = ropeObject.AddComponent<engine::Rope>();
            rope.AddSpawnPoint({0, 0, 0});
            rope.AddSpawnPoint({8, 0, 0});
            rope.SetRadius(0.22f);
            rope.SetParticleCount(particles);
            auto& first = ropeObject.AddComponent<engine::RopeConnection>();
            first.SetTarget(&device);
            auto& last = o.AddComponent<engine::RopeConnection>();
            // This connection sits on the plug, not on the cable's object, so it is told which
            // rope it belongs to.
            last.SetRope(&rope);
            last.SetTarget(&o);
            last.SetRopeLocation(1);
        }
    }

    void Wall(glm::vec3 at, glm::vec3 size) {
        auto& o = scene.CreateObject("wall");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    void Frame(bool keepAwake) {
        const auto f = static_cast<float>(scene.Time().frameCount);
        // Plugs are dragged round in circles, as a finger would.
        for (std::size_t i = 0; i < plugs.size(); ++i) {
            // The angle grows by 0.05 rad a frame, a full turn in about 126 frames, and the index
            // shifts each plug by one radian so they don't all move the same way.
            const float a = 0.05f * f + static_cast<float>(i);
            plugs[i]->SetVelocity({3.0f * std::cos(a), 0, 3.0f * std::sin(a)});
        }
        if (keepAwake) {
            for (std::size_t i = plugs.size(); i < bodies.size(); ++i) {
                // Adding the index staggers the kicks: each loose body gets one every 30 frames.
                // With 50 bodies and 8 plugs, one or two are kicked in any frame, not all 42 at
                // once.
                if ((static_cast<std::size_t>(f) + i) % 30 == 0) bodies[i]->SetVelocity({0, 2.5f, 0.5f});
            }
        }
        scene.RunFrame();
    }
};

void PhysicsFrame(benchmark::State& state, bool keepAwake) {
    Stage stage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    // These frames use the same keepAwake as the timed ones, so the initial drop and the cables'
    // first movement stay out of the figure.
    for (int i = 0; i < 240; ++i) stage.Frame(keepAwake);
    for (auto _ : state) stage.Frame(keepAwake);
    state.counters["bodies"] = static_cast<double>(state.range(0));
    state.counters["ropes"] = static_cast<double>(state.range(1));
    // This is the count per cable: 8 cables of 24 simulate 192 particles.
    state.counters["particles"] = static_cast<double>(state.range(2));
}

void BM_PhysicsFrameAwake(benchmark::State& state) { PhysicsFrame(state, true); }
void BM_PhysicsFrameResting(benchmark::State& state) { PhysicsFrame(state, false); }

// Each triple is bodies, cables, particles per cable, the order in which PhysicsFrame reads its
// ranges.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond);
    b->Args({50, 8, 24});   // the game's case
    b->Args({25, 8, 24});   // growth with bodies
    b->Args({100, 8, 24});
    b->Args({200, 8, 24});
    // With no cables there are no plugs either, so all 50 bodies are loose and the 24 has no
    // effect.
    b->Args({50, 0, 24});   // bodies alone
    b->Args({50, 8, 12});   // growth with particles
    b->Args({50, 8, 48});
    b->Args({50, 8, 96});
}

}  // namespace

BENCHMARK(BM_PhysicsFrameAwake)->Apply(Sizes);
BENCHMARK(BM_PhysicsFrameResting)->Apply(Sizes);
