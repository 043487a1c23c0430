#pragma once
// A pressure button: a hook-up point that powers its device while a moving object stands on it.
// The first moving object to leave releases it, even with another one still on it.
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "game/power/hook_up_object.h"

class PressureButton : public HookUpObject {
public:
    void OnEnter(engine::Collider& other);
    void OnExit(engine::Collider& other);
    void UpdateState(bool isPushed) { (void)isPushed; }
};

// The button's trigger volume: passes moving objects on to the button and shows the state in the
// second material of its renderer.
class PressureButtonTrigger : public engine::Component, public engine::CollisionListener {
public:
    engine::Handle<PressureButton> button;
    engine::Handle<engine::Renderer> pressureRenderer;
    glm::vec4 redColor{0.9f, 0.2f, 0.2f, 1}, greenColor{0.25f, 0.85f, 0.35f, 1};

    void UpdateState(bool isPushed);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
