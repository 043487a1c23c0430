/*
 * Drags whatever body a sphere cast finds ahead, one step per frame, in a routine that runs from
 * OnConnected until OnDisconnected. Each step, GetHitBlockBody finds the body and sets `power`,
 * which Pull then squares into its speed. The build-up is kept in the block's `accel`, not in the
 * magnet, so it survives a power cut until the block's own LateUpdate has worn it down.
 */
#include "game/mechanisms/maget.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/devices/device_feedback.h"
#include "game/mechanisms/magnet_block.h"

void Maget::Awake() {
    NoBatteryObject::Awake();
    // Walls are in the mask so that a nearer wall takes the hit and shields the block behind it.
    blockMask_ = GetScene().Layers().Mask({"MagnetBlock", "Wall"});
    wallLayer_ = GetScene().Layers().NameToLayer("Wall");
}

void Maget::Init() {
    NoBatteryObject::Init();
    InitRope();
    SetIsConnecting(true);
}

void Maget::OnConnected() {
    // A second Pull running beside the first would move the block twice per frame.
    StopAllRoutines();
    StartRoutine(Pull(*this));
    device_feedback::Play(particle);
}

void Maget::OnDisconnected() {
    StopAllRoutines();
    device_feedback::Stop(particle);
}

engine::RigidBody* Maget::GetHitBlockBody() {
    engine::Scene& scene = GetScene();
    const engine::Ray ray{GetTransform().Position(), GetTransform().Forward()};
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(scene).SphereCast(ray, kRadius, &hit, kReach, blockMask_, engine::QueryTriggers::Ignore)) return nullptr;
    const engine::Collider* collider = hit.collider.Get();
    if (!collider || collider->GetGameObject().Layer() == wallLayer_) return nullptr;
    power = 1.0f;
    if (MagnetBlock* block = collider->GetGameObject().GetComponentInParent<MagnetBlock>(true)) {
        // Calling this has a side effect: each call adds to `accel`. The block loses 1 per second
        // in LateUpdate against the 2 gained here, so the cap of 0.5 is reached after about half a
        // second.
        block->accel = std::min(kMaxAccel, block->accel + 2.0f * static_cast<float>(Time().deltaTime));
        power = block->accel + 1.0f;
    }
    return hit.rigidbody.Get();
}

engine::Routine Maget::Pull(Maget& magnet) {
    for (;;) {
        if (engine::RigidBody* body = magnet.GetHitBlockBody()) {
            engine::Transform& block = body->GetTransform();
            if (glm::distance(block.Position(), magnet.GetTransform().Position()) >= kStopDistance) {
                const float dt = static_cast<float>(magnet.Time().deltaTime);
                // Power runs from 1 to 1.5, so the speed grows from 10 to 22.5 units per second.
                const glm::vec3 local = magnet.GetTransform().Forward() * (-kPullSpeed * dt * magnet.power * magnet.power);
                block.SetPosition(block.Position() + block.Rotation() * local);
            }
        }
        co_await engine::NextFrame();
    }
}
