/*
 * Sorts the scene's connections by the rope they tie and hands each rope its own group, for one
 * physics step or for settling to rest. Both paths end in the same solver, but only the physics
 * step lets a rope pull on tied bodies. The two pointer lists are only read here; Rope and
 * RopeConnection reach them as friends.
 */
#include "engine/rope/rope_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"
#include "engine/rope/rope_tube.h"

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

std::vector<RopeConnection*> RopeSystem::ConnectionsOf(const Rope& rope) const {
    std::vector<RopeConnection*> out;
    for (RopeConnection* c : connections_) {
        if (c->GetRope() == &rope) out.push_back(c);
    }
    return out;
}

int RopeSystem::Settle(Scene& scene, const std::vector<Rope*>& ropes, int maxSteps, const Rope::ColliderFilter& ignore) {
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    // Once is enough for all the ropes: settling runs with the pull on bodies off.
    world.SyncTransforms();
    int most = 0;
    for (Rope* rope : ropes) {
        if (!rope) continue;
        // The count can exceed maxSteps, because a slack rope caught on its first arc spends up to
        // maxSteps on each further arc.
        most = std::max(most, rope->Settle(world, ConnectionsOf(*rope), maxSteps, ignore));
        // A rope settled in the frame it was made is drawn in that frame, before any late update.
        if (auto* tube = rope->GetGameObject().GetComponent<RopeTube>()) tube->Follow();
    }
    return most;
}

}  // namespace engine
