#pragma once
// A claw on a stretching arm. Each power stretches the arm out; the claw closes on what it meets
// (a toaster, a magnet block, a walking mouse, a robot vacuum) and brings it back, or stops at a
// wall; then the arm returns. A toaster or block it brought back is left at the stage root where
// the arm retracted. Once it holds a walking mouse it reacts to nothing more. It never holds up
// the stage.
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "game/devices/no_battery_object.h"
#include "game/feedback/renderer_color_changer.h"

class ArmMachine : public NoBatteryObject {
public:
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kReturnDelay = 0.25f;

    // Scene data.
    std::array<engine::Handle<engine::GameObject>, 2> arms;  // the claw halves; their parent holds the catch
    engine::Handle<engine::Animator> anim;  // the stretch, posed by normalised time
    float speed = 7.0f;
    float max = 0.7f;
    engine::Handle<QuillonUtilities::RendererColorChanger> colorChanger;
    float minDegree = -10.0f, maxDegree = 40.0f;

    float CurrentAnimRate() const { return currentAnimRate_; }
    float Degree() const { return degree_; }
    bool IsAnimating() const { return isAnimating_; }
    bool IsHit() const { return isHit_; }
    bool IsHoldMouse() const { return isHoldMouse_; }
    engine::GameObject* HoldObj() const { return holdObj_.Get(); }
    std::string_view Kind() const override { return "ArmMachine"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override {}

    // From the claw's colliders (ArmClaw passes them on).
    void OnClawTrigger(engine::Collider& other);
    void OnClawCollision(const engine::Collision& collision);

protected:
    void Update() override;

private:
    engine::GameObject* ClawHolder() const;
    void Grab(engine::GameObject& object);
    static engine::Routine Stretch(ArmMachine& arm);
    static engine::Routine WaitStretch(ArmMachine& arm);
    static engine::Routine Return(ArmMachine& arm);
    static engine::Routine Tween(ArmMachine& arm, float& value, float to, float seconds, bool easeOut);

    float currentAnimRate_ = 0.0f;
    float degree_ = 40.0f;
    bool isHit_ = false;
    bool isAnimating_ = false;
    bool isHoldMouse_ = false;
    bool stretchEnded_ = false;
    engine::Handle<engine::GameObject> holdObj_;
};

// On the claw: passes its trigger and collision contacts to the arm machine above it.
class ArmClaw : public engine::Component, public engine::CollisionListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override { OnTriggerEnter(other); }
    void OnCollisionEnter(const engine::Collision& collision) override;
};
