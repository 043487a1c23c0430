/*
 * Runs the patrol as a routine that Update starts and stops, depending on what a short forward ray
 * meets. The first start is put off by a frame through startPending_, and isMoving_ keeps a second
 * patrol from starting beside a running one. Once ended_ is set, no path starts a patrol again.
 */
#include "game/hazards/walk_mouse.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/mechanisms/automatic_door.h"

engine::GameObject& WalkMouse::mouseTransform() {
    if (engine::Animator* a = anim.Get()) return a->GetGameObject();
    return GetGameObject();
}

void WalkMouse::Awake() {
    Mouse::Awake();
    wallMask_ = GetScene().Layers().Mask({"Wall"});
}

// startPending_ holds Update back until StartNextFrame has run, so the patrol cannot begin in the
// frame of enabling.
void WalkMouse::OnEnable() {
    if (ended_) return;
    startPending_ = true;
    StartRoutine(StartNextFrame(*this));
}

engine::Routine WalkMouse::StartNextFrame(WalkMouse& mouse) {
    co_await engine::NextFrame();
    mouse.startPending_ = false;
    if (!mouse.isMoving_ && !mouse.stoppedAtDoor_) mouse.StartPatrol();
}

// A plain wall does not count: the collider hit must belong to an AutomaticDoor, on itself or a
// parent, that reports IsConnecting.
bool WalkMouse::DoorAhead() {
    engine::Transform& eye = mouseTransform().GetTransform();
    const engine::Ray ray{eye.Position() + glm::vec3(0, kEyeHeight, 0), eye.Forward()};
    if (!engine::PhysicsWorld::Of(GetScene()).Raycast(ray, &hit_, kDoorCheckDistance, wallMask_, engine::QueryTriggers::Ignore)) return false;
    const engine::Collider* collider = hit_.collider.Get();
    const AutomaticDoor* door = collider ? collider->GetGameObject().GetComponentInParent<AutomaticDoor>(true) : nullptr;
    return door && door->IsConnecting();
}

void WalkMouse::Update() {
    if (ended_ || eating_ || IsDead()) return;
    if (DoorAhead()) {
        stoppedAtDoor_ = true;
        // Only the frame that halts the walk fades the animation; later frames at the door would
        // restart the fade.
        if (isMoving_) {
            if (engine::Animator* a = anim.Get()) a->CrossFade("Locomotion", 0.1f);
            StopPatrol();
        }
        return;
    }
    stoppedAtDoor_ = false;
    // One start only: the delayed first start and this rule never both begin a patrol.
    if (!isMoving_ && !startPending_) StartPatrol();
}

void WalkMouse::StartPatrol() {
    if (ended_ || isMoving_) return;
    isMoving_ = true;
    patrol_ = StartRoutine(Patrol(*this));
}

void WalkMouse::StopPatrol() {
    isMoving_ = false;
    StopRoutine(patrol_);
}

// The direction flips only after a walk completes, so a patrol broken off at a door later heads
// for the same point again.
engine::Routine WalkMouse::Patrol(WalkMouse& mouse) {
    for (;;) {
        engine::GameObject* goal = mouse.isMoveFoward ? mouse.startPoint.Get() : mouse.endPoint.Get();
        if (!goal) co_return;
        const glm::vec3 target = goal->GetTransform().Position();
        engine::Routine walk = MoveAtPosition(mouse, target, false, mouse.speed, {});
        co_await std::move(walk);
        mouse.isMoveFoward = !mouse.isMoveFoward;
        // Gives up the frame even if a walk ends at once, so the endless loop cannot spin within
        // one frame.
        co_await engine::NextFrame();
    }
}

void WalkMouse::OnFound() {
    ended_ = true;
    isMoving_ = false;
}

// While it walks to the food, eating_ keeps Update from restarting the patrol; when that walk is
// over, ended_ takes its place.
void WalkMouse::OnFoodWalk(bool walking) {
    eating_ = walking;
    if (walking) StopPatrol();
    else ended_ = true;  // it stays by the food
}
