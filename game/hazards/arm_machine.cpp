/*
 * Runs the claw arm as routines that share a few flags. A power starts Stretch, which moves the
 * arm and then closes the claw, and beside it WaitStretch, which watches for the end of the
 * stretch or a hit. Contacts passed on by ArmClaw set isHit_, and WaitStretch then replaces the
 * running routines with Return. The routines only change currentAnimRate_ and degree_; Update
 * turns those two numbers into the visible pose.
 */
#include "game/hazards/arm_machine.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/devices/device_feedback.h"
#include "game/devices/toaster.h"
#include "game/hazards/auto_cleaner.h"
#include "game/hazards/hazard_kit.h"
#include "game/hazards/walk_mouse.h"
#include "game/mechanisms/magnet_block.h"
#include "game/stage_model/tag_name.h"

namespace {

// The component of exactly type T on the object (a subclass does not count).
template <class T>
T* Exactly(const engine::GameObject& object) {
    for (const auto& c : object.Components()) {
        const engine::Component& component = *c;  // named, so typeid reads no call
        // The exact typeid match is also what makes the static_cast valid.
        if (component.IsAlive() && typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace

void ArmMachine::Init() {
    NoBatteryObject::Init();
    InitRope();
    currentAnimRate_ = 0.0f;
    degree_ = maxDegree;
    SetIsConnecting(true);
    if (engine::Animator* a = anim.Get()) a->CrossFade("Start", 0.0f);
    if (QuillonUtilities::RendererColorChanger* c = colorChanger.Get()) c->SetMaterial(PhoneMaterial());
}

// Only the y angle of each claw half is rewritten, mirrored between the two: a degree_ of 40 gives
// -40 and 40 (open), and -10 gives 10 and -10 (closed).
void ArmMachine::Update() {
    if (engine::Animator* a = anim.Get()) a->SetNormalizedTime(currentAnimRate_);
    for (int i = 0; i < 2; ++i) {
        if (engine::GameObject* claw = arms[static_cast<std::size_t>(i)].Get()) {
            const glm::vec3 e = claw->GetTransform().LocalEulerAngles();
            claw->GetTransform().SetLocalEulerAngles({e.x, i == 0 ? -degree_ : degree_, e.z});
        }
    }
}

// A new power may arrive while the arm is still moving. The old routines must stop first, or
// Return and Stretch would both write currentAnimRate_; the new stretch then goes on from wherever
// the arm stands.
void ArmMachine::OnConnected() {
    if (isHoldMouse_) return;
    StopAllRoutines();
    holdObj_ = nullptr;
    isHit_ = false;
    isAnimating_ = true;
    stretchEnded_ = false;
    StartRoutine(Stretch(*this));
    StartRoutine(WaitStretch(*this));
}

// Moves value to its target over the given seconds, with the first change one frame after the
// start. It holds a reference across frames, so value must outlive the routine; the callers pass
// fields of the arm itself. A duration of zero, as when the arm is already at its target, sets the
// value at once.
engine::Routine ArmMachine::Tween(ArmMachine& arm, float& value, float to, float seconds, bool easeOut) {
    const float from = value;
    if (seconds <= 0.0f) {
        value = to;
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await engine::NextFrame();
        elapsed += static_cast<float>(arm.Time().deltaTime);
        float t = std::min(elapsed / seconds, 1.0f);
        // Easing out is quick at first and slow at the end: halfway through the time, t = 0.5
        // becomes 1 - 0.25 = 0.75 of the way.
        if (easeOut) t = 1.0f - (1.0f - t) * (1.0f - t);
        value = from + (to - from) * t;
    }
}

engine::Routine ArmMachine::Stretch(ArmMachine& arm) {
    device_feedback::PlaySound("Spring", 0.1f, 1.0f);
    // The time follows the distance left, so the average speed stays the same: from 0 to 0.7 at
    // speed 7 takes 0.1 s, from 0.35 half that. Since speed divides here and in Return, it must be
    // above zero.
    engine::Routine out = Tween(arm, arm.currentAnimRate_, arm.max, std::abs(arm.max - arm.currentAnimRate_) / arm.speed, true);
    co_await std::move(out);
    // After a hit the claw must not go on closing, and stretchEnded_ stays false because isHit_
    // already ends the wait.
    if (arm.isHit_) co_return;
    engine::Routine close = Tween(arm, arm.degree_, arm.minDegree, kCloseSeconds, false);
    co_await std::move(close);
    arm.stretchEnded_ = true;
}

engine::Routine ArmMachine::WaitStretch(ArmMachine& arm) {
    engine::Until done{[&arm] { return arm.stretchEnded_ || arm.isHit_; }};
    co_await done;
    device_feedback::Vibrate(VibrationType::ImpactLight);
    // Stops Stretch where it stands, so the arm goes back from the point of contact. Return has to
    // be started after this call, or it would be stopped as well.
    arm.StopAllRoutines();
    // From here on contacts are refused, so the arm catches nothing on its way back.
    arm.isAnimating_ = false;
    arm.StartRoutine(Return(arm));
}

engine::Routine ArmMachine::Return(ArmMachine& arm) {
    co_await engine::Seconds(kReturnDelay);
    // The way back is linear and 1.2 times as fast: from 0.7 at speed 7 it takes 0.7 / 8.4, about
    // 0.083 s.
    engine::Routine back = Tween(arm, arm.currentAnimRate_, 0.0f, std::abs(arm.currentAnimRate_) / (arm.speed * 1.2f), false);
    co_await std::move(back);
    // Only an arm that met nothing reopens its claw here. After a hit degree_ is left as it was,
    // and a catch is handed to the stage root; after a wall there is no catch to hand over.
    if (!arm.isHit_) {
        engine::Routine open = Tween(arm, arm.degree_, arm.maxDegree, kCloseSeconds, false);
        co_await std::move(open);
    } else if (engine::GameObject* held = arm.holdObj_.Get()) {
        if (engine::GameObject* root = hazard_kit::StageRootOf(arm.GetGameObject())) held->SetParent(root, true);
        arm.holdObj_ = nullptr;
    }
}

engine::GameObject* ArmMachine::ClawHolder() const {
    const engine::GameObject* claw = arms[0].Get();
    return claw ? claw->Parent() : nullptr;
}

// Setting isHit_ is what ends the wait in WaitStretch, so a grab also turns the arm back.
void ArmMachine::Grab(engine::GameObject& object) {
    isHit_ = true;
    holdObj_ = &object;
    if (engine::GameObject* holder = ClawHolder()) object.SetParent(holder, true);
}

void ArmMachine::OnClawTrigger(engine::Collider& other) {
    // Stay contacts come here on every report, so isHit_ makes sure that only the first catch of a
    // stretch counts.
    if (!isAnimating_ || isHit_) return;
    engine::GameObject* p = other.GetGameObject().Parent();
    if (!p) return;
    // What a claw may take: the object itself or the one the touched part belongs to.
    for (engine::GameObject* o : {&other.GetGameObject(), p}) {
        if (Exactly<Toaster>(*o) || o->GetComponent<MagnetBlock>()) {
            Grab(*o);
            device_feedback::PlaySound("Grab1", 0.4f, 1.3f);
            return;
        }
        if (WalkMouse* mouse = Exactly<WalkMouse>(*o)) {
            Grab(*o);
            // This pose is relative to the claw holder, so it must be set after Grab has changed
            // the parent.
            o->GetTransform().SetLocalPosition({-1.42f, 0, 1.05f});
            o->GetTransform().SetLocalEulerAngles({37.05f, 90, -4.31f});
            // Its body walks inside the mouse's node: bring it back to the node, into the claw.
            if (engine::GameObject& body = other.GetGameObject(); &body != o && body.Parent() == o) {
                body.GetTransform().SetLocalPosition({0, 0, 0});
                body.GetTransform().SetLocalEulerAngles({0, 0, 0});
            }
            degree_ = 0.0f;
            device_feedback::PlaySound("MouseSqueak", 0.4f, 1.0f);
            if (engine::Animator* a = mouse->anim.Get()) a->SetSpeed(5.0f);
            // Nothing here clears this flag again, so OnConnected ignores every later power.
            isHoldMouse_ = true;
            mouse->Hold();
            return;
        }
    }
    // A wall sets isHit_ without a held object, so the arm turns back empty.
    if (other.GetGameObject().CompareTag(TagName::Wall)) {
        isHit_ = true;
        device_feedback::PlaySound("MetalHit", 0.4f, 1.0f);
    }
}

// The AutoCleaner must sit on the direct parent of the touched node. The node goes under the claw
// holder, while holdObj_ records the AutoCleaner's own object.
void ArmMachine::OnClawCollision(const engine::Collision& collision) {
    if (!isAnimating_ || isHit_) return;
    const engine::Collider* otherCollider = collision.collider.Get();
    engine::GameObject* node = otherCollider ? &otherCollider->GetGameObject() : nullptr;
    engine::GameObject* p = node ? node->Parent() : nullptr;
    AutoCleaner* robot = p ? Exactly<AutoCleaner>(*p) : nullptr;
    if (!robot) return;
    // Ends the robot's Drive routine, which would otherwise keep moving the node each frame while
    // the claw has it.
    robot->StopAllRoutines();
    if (engine::GameObject* holder = ClawHolder()) {
        node->SetParent(holder, true);
        node->GetTransform().SetLocalPosition({0, 0, 2.64f});
    }
    // A robot that has already crashed is a dynamic body; made kinematic, it follows the claw
    // instead of the physics.
    if (auto* body = node->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
    device_feedback::PlaySound("Grab1", 0.4f, 1.3f);
    isHit_ = true;
    holdObj_ = p;
}

// Stay contacts are passed here too, so an object that already touched the claw before the stretch
// began can still be caught once the arm is animating.
void ArmClaw::OnTriggerEnter(engine::Collider& other) {
    if (ArmMachine* arm = GetGameObject().GetComponentInParent<ArmMachine>(true)) arm->OnClawTrigger(other);
}

void ArmClaw::OnCollisionEnter(const engine::Collision& collision) {
    if (ArmMachine* arm = GetGameObject().GetComponentInParent<ArmMachine>(true)) arm->OnClawCollision(collision);
}
