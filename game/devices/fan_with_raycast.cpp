/*
 * Adds a second wind to the base fan: a routine that runs beside the paper pushers and ignores
 * blowing_, so a wall that stops those does not stop this one.
 */
#include "game/devices/fan_with_raycast.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

void FanWithRaycast::OnConnected() {
    Fan::OnConnected();
    StartPropeller();
    // Ends a sweep left from an earlier connection; two at once would double the push.
    StopRoutine(checkCor_);
    checkCor_ = StartRoutine(Check(*this));
}

engine::Routine FanWithRaycast::Check(FanWithRaycast& fan) {
    // Direction and ray are taken once, when the routine starts, 0.5 above the fan's origin.
    const glm::vec3 forward = fan.GetTransform().Forward();
    const engine::Ray ray{fan.GetTransform().Position() + glm::vec3(0, 0.5f, 0), forward};
    engine::Scene& scene = fan.GetScene();
    const std::uint32_t mask = scene.Layers().Mask({"MovementObj"});
    for (;;) {
        for (const engine::RaycastHit& hit : engine::PhysicsWorld::Of(scene).SphereCastAll(ray, fan.rayRadius, fan.rayDistance, mask)) {
            if (engine::RigidBody* body = hit.rigidbody.Get()) body->AddForce(fan.windPower * forward, engine::ForceMode::VelocityChange);
        }
        co_await engine::NextFrame();
    }
}

void FanWithRaycast::OnDisconnected() {
    Fan::OnDisconnected();
    StopPropeller();
    StopRoutine(checkCor_);
}
