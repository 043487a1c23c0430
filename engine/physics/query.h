#pragma once
// Types of the world's ray casts, sphere casts and overlap tests (PhysicsWorld).
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/ray.h"  // the engine's one Ray (header only); queries need not normalise it

namespace engine {

class Collider;
class RigidBody;
class GameObject;

// Whether a query reports trigger colliders. UseGlobal takes the world's QueriesHitTriggers,
// which is true unless changed, so by default queries do report triggers.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// Every layer but "Ignore Raycast" (layer 2), the mask queries use when none is given.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
inline constexpr std::uint32_t kAllLayers = ~0u;
// Casts never reach farther than this, however long they are asked to be.
inline constexpr float kMaxCastDistance = 10000.0f;

struct RaycastHit {
    Handle<Collider> collider;
    Handle<RigidBody> rigidbody;  // the body the collider belongs to, if any
    glm::vec3 point{0.0f};        // on the collider's surface
    glm::vec3 normal{0.0f};       // the surface normal at `point`
    float distance = 0.0f;        // how far the ray origin (or sphere centre) travelled

    // The body's object when the collider belongs to a body, else the collider's own object.
    GameObject* GetGameObject() const;
};

}  // namespace engine
