#pragma once
// A wall that swings aside the first time a moving object comes into its trigger: after 0.1 s it
// turns by `addY` degrees over half a second; its box collider is off while it turns and comes on
// where it stops.
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "engine/physics/primitive_colliders.h"
#include "game/stage_model/stage_object.h"

class RotateWall : public StageObject, public engine::CollisionListener {
public:
    static constexpr float kDelay = 0.1f;
    static constexpr float kSwingSeconds = 0.5f;

    // Scene data.
    engine::Handle<engine::BoxCollider> box;
    float addY = 90.0f;

    bool IsAnimated() const { return isAnimated_; }
    // The swing has ended: the wall stands where it stays.
    bool HasSwung() const { return hasSwung_; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static engine::Routine Swing(RotateWall& wall);
    bool isAnimated_ = false;
    bool hasSwung_ = false;
};
