/*
 * Holds the settings of one tie between a rope and a point on an object, and lists the tie in the
 * scene's RopeSystem while it is enabled. The rope and the target each fall back to this
 * component's own object when none is set.
 */
#include "engine/rope/rope_connection.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_system.h"

namespace engine {

Rope* RopeConnection::GetRope() const {
    if (Rope* r = rope_.Get()) return r;
    return GetGameObject().GetComponent<Rope>();
}

GameObject* RopeConnection::Target() const {
    if (GameObject* t = target_.Get()) return t;
    return &GetGameObject();
}

void RopeConnection::SetTarget(GameObject* target) {
    target_ = target;
    // This replaces a body given earlier through SetBody, so call SetBody afterwards to override
    // it. A null target clears the body.
    body_ = target ? target->GetComponentInParent<RigidBody>(true) : nullptr;
}

void RopeConnection::SetRopeLocation(float location) { ropeLocation_ = std::clamp(location, 0.0f, 1.0f); }
void RopeConnection::SetStiffness(float stiffness) { stiffness_ = std::clamp(stiffness, 0.0f, 1.0f); }
void RopeConnection::SetDamping(float damping) { damping_ = std::clamp(damping, 0.0f, 1.0f); }

glm::vec3 RopeConnection::TiedPoint() const { return Target()->GetTransform().TransformPoint(offset_); }

void RopeConnection::OnEnable() { RopeSystem::Of(GetScene()).connections_.push_back(this); }

void RopeConnection::OnDisable() {
    // A disabled tie must not go on reporting its last force.
    lastPull_ = glm::vec3(0.0f);
    if (auto* system = GetScene().GetSystem<RopeSystem>()) std::erase(system->connections_, this);
}

}  // namespace engine
