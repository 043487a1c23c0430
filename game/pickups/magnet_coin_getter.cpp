/*
 * Gaining power starts a routine that pulls once a frame, and losing power stops it. Pulling only
 * moves coins: they are paid when a collider enters the magnet's trigger, which does not test
 * pulling_, so a coin that drifts in after the power has gone is still taken.
 */
#include "game/pickups/magnet_coin_getter.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/device_feedback.h"
#include "game/pickups/stage_object_coin.h"
#include "game/stage_model/tag_name.h"

void MagnetCoinGetter::Init() {
    NoBatteryObject::Init();
    InitRope();
    SetIsConnecting(true);
}

void MagnetCoinGetter::OnConnected() {
    // Ends a loop left from an earlier connect; two loops at once would push each coin twice a
    // frame.
    StopAllRoutines();
    pulling_ = true;
    StartRoutine(PullLoop(*this));
    device_feedback::Play(particle);
}

void MagnetCoinGetter::OnDisconnected() {
    StopAllRoutines();
    pulling_ = false;
    device_feedback::Stop(particle);
}

engine::Routine MagnetCoinGetter::PullLoop(MagnetCoinGetter& magnet) {
    for (;;) {
        magnet.Pull();
        co_await engine::NextFrame();
    }
}

void MagnetCoinGetter::Pull() {
    engine::Scene& scene = GetScene();
    const glm::vec3 forward = GetTransform().Forward();
    const engine::Ray cast{GetTransform().Position(), forward};
    const std::uint32_t mask = scene.Layers().Mask({"Default"});
    // Coins are triggers: the cast must see them.
    for (const engine::RaycastHit& hit : engine::PhysicsWorld::Of(scene).SphereCastAll(cast, kRadius, kReach, mask, engine::QueryTriggers::Collide)) {
        ray = hit;
        engine::RigidBody* body = hit.rigidbody.Get();
        const engine::Collider* collider = hit.collider.Get();
        if (!body || !collider) continue;
        if (!collider->GetGameObject().CompareTag(TagName::Coin) && !body->GetGameObject().CompareTag(TagName::Coin)) continue;
        // Forces do not move a kinematic body, so the coin is made dynamic first. Nothing here
        // makes it kinematic again when the power goes.
        if (body->IsKinematic()) body->SetKinematic(false);
        // The push runs back along the cast: facing (0, 0, 1) it is (0, 0, -100), with no sideways
        // part.
        body->AddForce(-forward * kPull, engine::ForceMode::Acceleration);
    }
}

void MagnetCoinGetter::OnTriggerEnter(engine::Collider& other) {
    if (StageObjectCoin* coin = other.GetGameObject().GetComponentInParent<StageObjectCoin>()) coin->GetCoin();
}
