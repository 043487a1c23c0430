/*
 * Pushes a hand out by blockSize when connected and draws it back when disconnected, stretching an
 * arm along with it. Both strokes use MoveHand, and connecting or disconnecting stops the stroke
 * in progress first. The object and its hand carry the Pusher tag only during the outward stroke.
 */
#include "game/hazards/pusher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/stage_model/tag_name.h"

void Pusher::Awake() {
    NoBatteryObject::Awake();
    // Both strokes take their targets from this rest position, so it must be read before the hand
    // first moves.
    if (engine::GameObject* hand = handTransform.Get()) defaultHandPosition_ = hand->GetTransform().LocalPosition();
    if (auto* body = GetGameObject().GetComponent<engine::RigidBody>()) body->SetConstraints(engine::kFreezeAll);
    SetTags(TagName::MovementObj);
}

void Pusher::SetTags(std::string_view tag) {
    GetGameObject().SetTag(std::string(tag));
    if (engine::GameObject* hand = handTransform.Get()) hand->SetTag(std::string(tag));
}

void Pusher::Init() {
    NoBatteryObject::Init();
    InitRope();
    SetIsConnecting(true);
    if (QuillonUtilities::RendererColorChanger* c = colorChanger.Get()) c->SetMaterial(PhoneMaterial());
}

void Pusher::OnConnected() {
    StopAllRoutines();
    SetTags(TagName::Pusher);
    StartRoutine(MoveHand(*this, defaultHandPosition_.x - blockSize, true));
}

void Pusher::OnDisconnected() {
    StopAllRoutines();
    // The stopped outward stroke can no longer restore the tag, so it is done here.
    SetTags(TagName::MovementObj);
    StartRoutine(MoveHand(*this, defaultHandPosition_.x, false));
}

engine::Routine Pusher::MoveHand(Pusher& pusher, float targetX, bool restoreTag) {
    engine::GameObject* hand = pusher.handTransform.Get();
    engine::GameObject* arm = pusher.exHandTransform.Get();
    if (hand) {
        // Starting from the current position lets an interrupted stroke turn back without a jump.
        const float startX = hand->GetTransform().LocalPosition().x;
        const float startWidth = arm ? arm->GetTransform().LocalScale().x : 0.0f;
        // The arm's width counts in blocks: with blockSize 2 and a rest x of 0, pushing to -2
        // gives 1 and returning gives 0.
        const float targetWidth = pusher.blockSize != 0.0f ? targetX / -pusher.blockSize : 0.0f;
        const float seconds = std::abs(targetX - startX) / kHandSpeed;
        float elapsed = 0.0f;
        engine::Handle<engine::GameObject> handHandle(hand), armHandle(arm);
        for (;;) {
            const float t = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
            // Squaring makes the hand start slowly: half the time covers a quarter of the way.
            const float e = t * t;
            if (engine::GameObject* h = handHandle.Get()) {
                glm::vec3 p = h->GetTransform().LocalPosition();
                h->GetTransform().SetLocalPosition({startX + (targetX - startX) * e, p.y, p.z});
            }
            if (engine::GameObject* a = armHandle.Get()) {
                glm::vec3 s = a->GetTransform().LocalScale();
                a->GetTransform().SetLocalScale({startWidth + (targetWidth - startWidth) * e, s.y, s.z});
            }
            if (t >= 1.0f) break;
            co_await engine::NextFrame();
            elapsed += static_cast<float>(pusher.Time().deltaTime);
        }
    }
    if (restoreTag) pusher.SetTags(TagName::MovementObj);
}
