/*
 * Turns contacts into a single payment through GetCoin. Trigger contacts count for moving objects
 * and bullets, solid collisions for moving objects only, both judged by tag. The magnet calls
 * GetCoin directly, without these tag tests.
 */
#include "game/pickups/stage_object_coin.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/device_feedback.h"
#include "game/pickups/pickup_services.h"
#include "game/stage_model/tag_name.h"

namespace {

// The tag of the collider's own object, or of the body it belongs to.
bool Tagged(const engine::Collider& collider, std::string_view tag) {
    if (collider.GetGameObject().CompareTag(tag)) return true;
    // A collider on a child object may lack the tag that its body's object carries, so the body is
    // asked too; a collider without a body fails here.
    const engine::RigidBody* body = collider.AttachedRigidbody();
    return body && body->GetGameObject().CompareTag(tag);
}

}  // namespace

void StageObjectCoin::GetCoin() {
    if (isGet_) return;
    // Set before any effect or payment, so a further call returns above: two contacts in one
    // physics step pay 10 coins, not 20.
    isGet_ = true;
    const glm::vec3 at = GetTransform().Position();
    GetGameObject().SetActive(false);
    device_feedback::PlayEffect(*this, "CoinGetEff", at);
    device_feedback::PlayEffect(*this, "ef_coin_get_single", at);
    pickup_services::EarnCoin(kCoins);
    device_feedback::PlaySound("Coin", 0.35f, 1.0f);
    device_feedback::Vibrate(VibrationType::SelectionChange);
}

void StageObjectCoin::OnTriggerEnter(engine::Collider& other) {
    if (Tagged(other, TagName::MovementObj) || Tagged(other, TagName::Bullet)) GetCoin();
}

void StageObjectCoin::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider.Get();
    if (other && Tagged(*other, TagName::MovementObj)) GetCoin();
}
