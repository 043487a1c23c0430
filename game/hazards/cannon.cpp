/*
 * Fires one bullet for each power the cannon receives. Fire creates the bullet under the cannon,
 * places it at the nozzle and pushes it forward; from then on BaseBullet runs by itself, removing
 * itself after its lifetime and showing an explosion on its first touch of a moving object.
 */
#include "game/hazards/cannon.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/device_feedback.h"
#include "game/kit/vell_utilities.h"
#include "game/stage_model/tag_name.h"

void Cannon::Init() {
    NoBatteryObject::Init();
    InitRope();
    // Calls the base version by name, because the cannon's own OnConnected would fire a shot
    // during set-up.
    NoBatteryObject::OnConnected();
}

void Cannon::OnConnected() { Fire(); }

void Cannon::Fire() {
    engine::GameObject* muzzle = nozzle.Get();
    if (!muzzle || bulletPrefab.empty()) return;
    engine::GameObject* bullet = GetScene().Instantiate(bulletPrefab, &GetGameObject());
    if (!bullet) return;
    // Counted only once a bullet exists, so a missing nozzle or prefab adds nothing.
    ++shots_;
    const glm::vec3 forward = muzzle->GetTransform().Forward();
    // Placed before it is activated, so it does not appear at the cannon's origin first.
    bullet->GetTransform().SetPosition(muzzle->GetTransform().Position());
    bullet->SetActive(true);
    if (auto* body = bullet->GetComponent<engine::RigidBody>()) body->AddForce(power * forward, engine::ForceMode::VelocityChange);
    if (engine::Animator* a = cannonAnimator.Get()) a->CrossFade("Shot", 0.0f);
    device_feedback::PlaySound("Cannon", 0.2f, 1.0f);
    device_feedback::PlayEffect(*this, "RocketMuzzleFire", muzzle->GetTransform().Position() + 0.5f * forward);
}

void BaseBullet::Start() {
    // The handle is empty if the bullet has been destroyed earlier, and the delayed call then does
    // nothing.
    engine::Handle<engine::GameObject> self(&GetGameObject());
    StartRoutine(QuillonUtilities::VellUtilities::Delay(kLifeSeconds, [self] {
        if (engine::GameObject* o = self.Get()) o->GetScene().Destroy(*o);
    }));
}

void BaseBullet::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.GetGameObject();
    const engine::Collider* otherCollider = collision.collider.Get();
    const bool moving = (other && other->CompareTag(TagName::MovementObj)) || (otherCollider && otherCollider->GetGameObject().CompareTag(TagName::MovementObj));
    // Touching anything else does not use up the first touch.
    if (!moving || !isFirstTouch) return;
    isFirstTouch = false;
    device_feedback::PlayEffect(*this, "SpikyExplosionFire", GetTransform().Position());
}
