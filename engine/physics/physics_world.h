#pragma once
// The scene's rigid-body world (Bullet, single-threaded, so a run is repeatable bit for bit).
// Frame phase 1 calls PhysicsStep once per frame with 1/60 s times the time scale: the world takes
// the scene's changes (colliders and bodies switched on or off, layers, sizes, moved kinematic
// bodies and static colliders), advances one step, moves the objects of dynamic bodies, then
// delivers the step's contact and trigger events (collision.h).
//
// Queries see every collider where its object stood at the frame's first query (or at the last
// SyncTransforms); colliders switched on or off are seen at once. Casts report a collider only
// where the ray or sphere enters it: a collider that contains the ray's origin, or that the
// sphere overlaps (or touches) where it starts, is not reported at all, so a cast started from a
// previous hit point goes on past that collider. Hits come nearest first; overlaps in the order
// the colliders were switched on. The pointers an overlap returns are valid until something is
// destroyed. Box and cylinder edges are rounded by Bullet's collision margin (0.04, less on small
// shapes), which casts and overlaps that meet an edge or corner see.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/scene_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/query.h"

namespace engine {

class Scene;
namespace physics_internal {
struct WorldImpl;
}

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The scene's world; made and added to the scene on first use.
    static PhysicsWorld& Of(Scene& scene);

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);  // default (0, -9.81, 0)

    // The layer collision matrix: every pair of layers collides until told otherwise. It filters
    // contacts and triggers; queries use their own layer masks.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers `layer` meets, as a mask.
    std::uint32_t LayerCollisionMask(int layer) const;

    // Whether queries with QueryTriggers::UseGlobal report triggers (default true).
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    void PhysicsStep(Scene& scene, float dt) override;
    // Takes every object's current pose now (queries otherwise take them once per frame).
    void SyncTransforms();

    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kMaxCastDistance,
                 std::uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kMaxCastDistance,
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A sphere of `radius` swept from ray.origin along ray.direction; `point` is where it first
    // touches the collider, `distance` how far the centre went.
    bool SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance = kMaxCastDistance,
                    std::uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kMaxCastDistance,
                                          std::uint32_t layerMask = kDefaultRaycastLayers,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders that overlap or touch the volume.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = {1, 0, 0, 0},
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A count that moves on whenever the colliders queries see may have changed: one added,
    // removed, resized, moved (a body the step moved included) or turned into a trigger, or the
    // gravity changed. The world takes the scene's changes first, as a query would. While it
    // stands still, the same query finds the same colliders in the same places.
    std::uint64_t ChangeCount();
    // Colliders whose bounds overlap `bounds`: a cheap broad test (the rope uses it).
    std::vector<Collider*> CollidersInBounds(const Bounds& bounds, std::uint32_t layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    // The same into `out` (cleared first), for a caller that asks every step and keeps its list.
    void CollidersInBounds(const Bounds& bounds, std::uint32_t layerMask, QueryTriggers triggers, std::vector<Collider*>& out);

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::int64_t StepCount() const;

private:
    friend class Collider;
    friend class RigidBody;
    physics_internal::WorldImpl& Impl() { return *impl_; }
    bool IncludeTriggers(QueryTriggers t) const;

    std::unique_ptr<physics_internal::WorldImpl> impl_;
};

}  // namespace engine
