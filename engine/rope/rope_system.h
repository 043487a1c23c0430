#pragma once
// Steps every enabled rope once per physics step, after the physics world (which it adds to the
// scene first when it makes itself), so ropes see the bodies where this step left them.
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/rope/rope.h"

namespace engine {

class Rope;
class RopeConnection;
class Scene;

class RopeSystem : public SceneSystem {
public:
    // The scene's rope system; made (after the physics world) on first use.
    static RopeSystem& Of(Scene& scene);

    void PhysicsStep(Scene& scene, float dt) override;
    // Rope::Settle for each of `ropes` with its connections, after the world has taken every
    // object's pose; the most steps any rope took.
    int Settle(Scene& scene, const std::vector<Rope*>& ropes, int maxSteps, const Rope::ColliderFilter& ignore = {});

    std::size_t RopeCount() const { return ropes_.size(); }

private:
    std::vector<RopeConnection*> ConnectionsOf(const Rope& rope) const;

    friend class Rope;
    friend class RopeConnection;

    std::vector<Rope*> ropes_;
    std::vector<RopeConnection*> connections_;
};

}  // namespace engine
