/*
 * Looks up the body once in Awake and rescales its velocity in LateUpdate.
 */
#include "game/power/limit_velocity.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"

void LimitVelocity::Awake() { body_ = GetGameObject().GetComponent<engine::RigidBody>(); }

void LimitVelocity::LateUpdate() {
    engine::RigidBody* body = body_.Get();
    if (!body) return;
    const glm::vec3 v = body->Velocity();
    const float speed = glm::length(v);
    // With a limit of 10, a velocity of (12, 16, 0) has speed 20 and becomes (6, 8, 0).
    body->SetVelocity(speed > maxPower_ ? v * (maxPower_ / speed) : v);
}
