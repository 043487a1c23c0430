/*
 * Turns trigger contacts into connecting and disconnecting a power path. PressureButtonTrigger
 * receives the physics callbacks, filters them, calls the button and then recolours its renderer.
 * Both classes test the path's state before acting, so further objects entering a pressed button
 * change nothing.
 */
#include "game/mechanisms/pressure_button.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "game/stage_model/tag_name.h"

namespace {
// The tag may sit on the collider's own object or on the body it belongs to, so a part of a
// compound object counts too.
bool Moving(const engine::Collider& other) {
    if (other.GetGameObject().CompareTag(TagName::MovementObj)) return true;
    const engine::RigidBody* body = other.AttachedRigidbody();
    return body && body->GetGameObject().CompareTag(TagName::MovementObj);
}
}  // namespace

void PressureButton::OnEnter(engine::Collider& other) {
    if (Moving(other) && !IsConnectingPath()) OnConnectPath();
}

void PressureButton::OnExit(engine::Collider& other) {
    if (Moving(other) && IsConnectingPath()) OnDisconnectPath();
}

void PressureButtonTrigger::UpdateState(bool isPushed) {
    engine::Renderer* r = pressureRenderer.Get();
    // The state colour goes to material index 1, so a renderer with fewer than two materials is
    // left alone.
    if (!r || r->SharedMaterials().size() < 2) return;
    r->GetMaterial(1).SetColor(isPushed ? greenColor : redColor);
}

void PressureButtonTrigger::OnTriggerEnter(engine::Collider& other) {
    PressureButton* b = button.Get();
    if (!b || !Moving(other) || b->IsConnectingPath()) return;
    b->OnEnter(other);
    UpdateState(true);
}

void PressureButtonTrigger::OnTriggerExit(engine::Collider& other) {
    PressureButton* b = button.Get();
    if (!b || !Moving(other) || !b->IsConnectingPath()) return;
    b->OnExit(other);
    UpdateState(false);
}
