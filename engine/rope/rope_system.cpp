#include "engine/rope/rope_system.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"

namespace engine {

RopeSystem& RopeSystem::Of(Scene& scene) {
    if (auto* system = scene.GetSystem<RopeSystem>()) return *system;
    PhysicsWorld::Of(scene);
    return scene.AddSystem(std::make_unique<RopeSystem>());
}

void RopeSystem::PhysicsStep(Scene& scene, float dt) {
    if (!(dt > 0) || ropes_.empty()) return;
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    std::vector<RopeConnection*> mine;
    for (Rope* rope : ropes_) {
        mine.clear();
        for (RopeConnection* c : connections_) {
            if (c->GetRope() == rope) mine.push_back(c);
        }
        rope->Simulate(dt, world, mine);
    }
}

}  // namespace engine
