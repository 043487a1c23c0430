/*
 * Gathers what a plug touches during a frame and turns it into whether, and where, it can be put
 * in. The physics callbacks fill overlapSocketList_ and may clear canConnect_; GetNearSocket picks
 * from that list, while IsOverlapPlug asks the physics world afresh. Update shows canConnect_ as a
 * colour, so it has to run before LateUpdate sets the flag back. The link to a socket is set from
 * outside through SetConnectingSocket, and while it stands KeepFree leaves the plug's position
 * alone.
 */
#include "game/power/plug.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/power/plug_socket.h"

// Child order matters here: whatever is child 0 receives the tilt and becomes the parent of the
// pin.
engine::GameObject& Plug::BodyObject() const {
    engine::GameObject& self = GetGameObject();
    return self.ChildCount() > 0 ? self.Child(0) : self;
}

void Plug::Awake() {
    body_ = GetGameObject().GetComponentInChildren<engine::RigidBody>(true);
    if (body_) body_->SetKinematic(false);
    if (!colorChanger) colorChanger = GetGameObject().GetComponentInChildren<QuillonUtilities::RendererColorChanger>(true);
}

// Disabled renderers are skipped, so a plug whose renderers are all disabled counts as seen, just
// like one with none. The result is false only when at least one is enabled and none of the
// enabled ones is visible.
bool Plug::IsRendererd() const {
    bool any = false;
    for (engine::Renderer* r : GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
        if (!r->Enabled()) continue;
        if (r->IsVisible()) return true;
        any = true;
    }
    return !any;
}

// Returns null when the list is empty or its sockets are all gone; a dead handle is skipped.
PlugSocket* Plug::GetNearSocket() const {
    PlugSocket* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const glm::vec3 here = GetTransform().Position();
    for (const auto& handle : overlapSocketList_) {
        PlugSocket* socket = handle.Get();
        if (!socket) continue;
        const float d = glm::distance(here, socket->GetTransform().Position());
        if (d <= best) {
            best = d;
            nearest = socket;
        }
    }
    return nearest;
}

bool Plug::IsOverlapPlug(const PlugSocket* socket) const {
    if (!socket) return false;
    engine::Scene& scene = GetScene();
    // Plugs and moving objects are looked for on these three layers only; a hit on another layer
    // never reaches the tests below.
    const std::uint32_t mask = scene.Layers().Mask({"Plug", "Default", "Mouse"});
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    const glm::vec3 socketPosition = socket->GetTransform().Position();
    for (const auto& handle : Colliders) {
        auto* box = dynamic_cast<engine::BoxCollider*>(handle.Get());
        // Colliders that are not boxes, or are gone, add nothing to the footprint.
        if (!box) continue;
        const engine::Transform& t = box->GetTransform();
        const glm::quat rotation = t.Rotation();
        const glm::vec3 scale = t.LossyScale();
        const glm::vec3 centre = socketPosition + t.LocalPosition() + rotation * (box->Center() * scale);
        // Half extents must not be negative, hence abs for a mirrored scale: size 2 with scale
        // -0.5 gives 0.5 * 2 * 0.5 = 0.5.
        const glm::vec3 half = 0.5f * box->Size() * glm::abs(scale);
        for (engine::Collider* hit : world.OverlapBox(centre, half, rotation, mask, engine::QueryTriggers::Ignore)) {
            engine::GameObject& object = hit->GetGameObject();
            if (object.CompareTag("MovementObj")) return true;
            const Plug* other = object.GetComponentInParent<Plug>(true);
            // A free plug lying at the socket does not block, nor does this plug's own body; only
            // another plug that is already in a socket does.
            if (other && other != this && other->IsInSocket()) return true;
        }
    }
    return false;
}

void Plug::SetMaterial(std::shared_ptr<engine::Material> material) {
    QuillonUtilities::RendererColorChanger* changer = colorChanger.Get();
    if (!changer) return;
    changer->SetMaterial(std::move(material));
    // Must follow SetMaterial: Update writes defaultColor every frame, so a stale default would
    // paint the old colour over the new material.
    changer->RegetDefaultColor();
}

void Plug::SetColliders(bool enabled) {
    for (const auto& c : Colliders) {
        if (c) c->SetEnabled(enabled);
    }
}

void Plug::SetPin(const std::string& pinTemplate) {
    if (engine::GameObject* old = pinObj_.Get()) GetScene().DestroyImmediate(*old);
    pinObj_ = GetScene().Instantiate(pinTemplate, &BodyObject());
}

glm::vec3 Plug::RopeCentre() const {
    if (MyRope* rope = rope_.Get()) return rope->GetCenterPos();
    return GetTransform().Position();
}

// The trigger is a child of the socket, so the component is looked up on its parent. An occupied
// socket is not listed, nor is any socket once canConnect_ has been cleared this frame. Stay
// contacts repeat the call, which is why a listed socket returns early.
void Plug::OnHitSocket(engine::GameObject& socketTrigger) {
    engine::GameObject* parent = socketTrigger.Parent();
    PlugSocket* socket = parent ? parent->GetComponent<PlugSocket>() : nullptr;
    if (!socket || socket->IsConnecting() || !canConnect_) return;
    for (const auto& listed : overlapSocketList_) {
        if (listed == socket) return;
    }
    overlapSocketList_.emplace_back(socket);
    // Over a socket the plug stops falling and is moved directly.
    if (body_) body_->SetKinematic(true);
}

void Plug::OnBodyCollision(const engine::Collision& collision, bool entered) {
    engine::Collider* other = collision.collider.Get();
    if (!other) return;
    engine::GameObject& object = other->GetGameObject();
    // The plug's own body carries the same tag, so the owner is compared to keep it from blocking
    // itself.
    if (object.CompareTag("PlugBody") && object.GetComponentInParent<Plug>(true) != this) canConnect_ = false;
    if (object.CompareTag("Wall") || object.Layer() == game_layers::kMagnetBlock) {
        // Undoes the kinematic state set in OnHitSocket, so that the solver can push the plug out
        // of the wall again.
        if (body_) body_->SetKinematic(false);
    }
    // Only on entering; a lasting contact would otherwise vibrate on every physics step.
    if (entered && object.Layer() == game_layers::kTouchFeedback) {
        QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::SelectionChange);
    }
}

void Plug::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().CompareTag("PlugSocket")) OnHitSocket(other.GetGameObject());
}

void Plug::OnTriggerStay(engine::Collider& other) { OnTriggerEnter(other); }

void Plug::Update() {
    if (QuillonUtilities::RendererColorChanger* changer = colorChanger.Get()) changer->SetColor(canConnect_ ? changer->defaultColor : kBlockedColor);
}

void Plug::LateUpdate() {
    canConnect_ = true;
    overlapSocketList_.clear();
    KeepFree();
}

void Plug::KeepFree() {
    // A plug in a socket (or on its way in) is the socket's to place.
    engine::RigidBody* body = body_.Get();
    if (IsInSocket() || !body) {
        // The remembered place is dropped while the socket moves the plug, so a later check does
        // not start from a place held before it was put in.
        freePlace_.Forget();
        return;
    }
    const std::optional<glm::vec3> fixed = freePlace_.Check(engine::PhysicsWorld::Of(GetScene()), GetTransform().Position());
    if (!fixed) return;
    GetTransform().SetPosition(*fixed);
    // A dynamic body would keep its speed and run straight back into what it was just moved out
    // of; a kinematic one is left as it is.
    if (!body->IsKinematic()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void Plug::SetRope(MyRope* rope) { rope_ = rope; }
void Plug::SetConnectingSocket(PlugSocket* socket) { connectingSocket_ = socket; }
