/*
 * Holds three independent scene components. Pin reports contact with plug sockets through events,
 * RandomSizeAndColor varies an object's look once at its start, and BillboardSprite turns to face
 * the main camera at intervals. They share no state.
 */
#include "game/mechanisms/small_parts.h"

#include <glm/geometric.hpp>

#include "engine/core/euler.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/stage_model/tag_name.h"

namespace {
// Gives null for a collider that is gone or an object without the socket tag, so both Pin
// callbacks raise their event for sockets only.
engine::GameObject* SocketOf(const engine::Collision& collision) {
    engine::Collider* other = collision.collider.Get();
    engine::GameObject* object = other ? &other->GetGameObject() : nullptr;
    return object && object->CompareTag(TagName::PlugSocket) ? object : nullptr;
}
}  // namespace

void Pin::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::GameObject* socket = SocketOf(collision)) {
        engine::Log::Info("on collision enter " + socket->Name());
        OnHitSocket.Raise(socket);
    }
}

void Pin::OnCollisionExit(const engine::Collision& collision) {
    if (engine::GameObject* socket = SocketOf(collision)) OnExitSocket.Raise(socket);
}

void RandomSizeAndColor::Start() {
    engine::RandomSource& random = GetScene().Random();
    if (!palette.empty()) {
        if (auto* r = GetGameObject().GetComponentInChildren<engine::Renderer>()) r->SetSharedMaterial(palette[static_cast<std::size_t>(random.Range(0, static_cast<int>(palette.size())))]);
    }
    // One draw serves all three axes, so the scale is uniform; it replaces the scale set in the
    // scene.
    const float size = random.Range(minSize, maxSize);
    GetTransform().SetLocalScale({size, size, size});
}

namespace QuillonUtilities {

void BillboardSprite::LookTarget() {
    // The camera is looked up only while the handle is empty, then reused.
    if (!cameraTransform_) {
        if (engine::Camera* camera = engine::Camera::Main(GetScene())) cameraTransform_ = &camera->GetGameObject();
    }
    engine::GameObject* camera = cameraTransform_.Get();
    if (!camera) return;
    glm::vec3 target = camera->GetTransform().Position();
    // Levelling the target with the sprite leaves only a turn about the vertical axis, so the
    // sprite stays upright.
    target.y = GetTransform().Position().y;
    const glm::vec3 d = target - GetTransform().Position();
    // A camera straight above or below leaves a zero vector, which cannot be normalized; the
    // sprite then keeps its rotation.
    if (glm::length(d) > 1e-5f) GetTransform().SetRotation(engine::LookRotation(glm::normalize(d)));
}

void BillboardSprite::Update() {
    t_ += static_cast<float>(Time().deltaTime);
    // With an interval of 0.1 and frames of 0.04 s, the sprite turns on every third frame, at
    // 0.12; the excess is dropped by the reset.
    if (t_ <= updateIntervalTime) return;
    LookTarget();
    t_ = 0.0f;
}

}  // namespace QuillonUtilities
