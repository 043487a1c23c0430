/*
 * Checks when a system added in the middle of a frame phase starts to get calls: Spawning adds 40
 * counters from its physics hook, and their counts show which phases reached them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"

namespace {

struct Counting : engine::SceneSystem {
    int physics = 0, input = 0;
    void PhysicsStep(engine::Scene&, float) override { ++physics; }
    void SampleInput(engine::Scene&) override { ++input; }
};

// Adds many systems from its physics hook, as a module made on first use during a step would.
struct Spawning : engine::SceneSystem {
    // Borrowed pointers: the scene owns the systems.
    std::vector<Counting*> made;
    void PhysicsStep(engine::Scene& scene, float) override {
        if (!made.empty()) return;
        for (int i = 0; i < 40; ++i) made.push_back(&scene.AddSystem(std::make_unique<Counting>()));
    }
};

TEST(SceneSystems, ASystemAddedDuringAPhaseJoinsFromTheNextPhase) {
    engine::Scene scene;
    auto& spawning = scene.AddSystem(std::make_unique<Spawning>());
    auto& after = scene.AddSystem(std::make_unique<Counting>());
    scene.RunFrame();
    EXPECT_EQ(after.physics, 1);
    ASSERT_EQ(spawning.made.size(), 40u);
    // Added during physics, so that phase skips it, but input sampling comes later in the same
    // frame and counts 1.
    EXPECT_EQ(spawning.made.front()->physics, 0);
    EXPECT_EQ(spawning.made.front()->input, 1);
    scene.RunFrame();
    EXPECT_EQ(spawning.made.back()->physics, 1);
}

}  // namespace
