#pragma once
// A mouse that patrols between two points, watching as it goes. It stops in front of an
// automatic door (a closed door's panels in its path) and walks on once nothing of a door is in
// its way. Spotting a cable, eating or dying ends the patrol for good.
#include "engine/core/handle.h"
#include "engine/physics/query.h"
#include "game/hazards/mouse.h"

class WalkMouse : public Mouse {
public:
    static constexpr float kDoorCheckDistance = 3.0f;

    // Scene data; the body that walks is the node of `anim`.
    float speed = 3.0f;
    engine::Handle<engine::GameObject> startPoint, endPoint;
    bool isMoveFoward = true;

    bool IsMoving() const { return isMoving_; }
    // Stopped by a door in its way.
    bool IsStoppedAtDoor() const { return stoppedAtDoor_; }

protected:
    engine::GameObject& mouseTransform() override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnFound() override;
    void OnFoodWalk(bool walking) override;

private:
    bool DoorAhead();
    void StartPatrol();
    void StopPatrol();
    static engine::Routine Patrol(WalkMouse& mouse);
    static engine::Routine StartNextFrame(WalkMouse& mouse);

    engine::RoutineHandle patrol_;
    bool isMoving_ = false;
    bool stoppedAtDoor_ = false;
    bool ended_ = false;     // spotted a cable or died: never patrols again
    bool eating_ = false;
    bool startPending_ = false;
    engine::RaycastHit hit_;
    std::uint32_t wallMask_ = 0;
};
