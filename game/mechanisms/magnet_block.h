#pragma once
// A block that stays where it is (every axis frozen) until a working pusher, or a block that is
// being pushed, shoves it; it then slides freely and freezes again after more than 20 frames in a
// row untouched. A powered magnet pulls it; `accel` is the magnet's growing pull on it.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/stage_model/stage_object.h"

class MagnetBlock : public StageObject, public engine::CollisionListener {
public:
    static constexpr int kIdleFrames = 20;  // frozen again after more untouched frames than this

    bool IsMovable() const { return isMovable_; }
    void SetMovable(bool movable);
    // Whether `object` carries a movable magnet block.
    static bool IsMovableBlock(const engine::GameObject* object);
    engine::RigidBody* Body() const { return body_.Get(); }
    int IdleCount() const { return count_; }

    float accel = 0.0f;

    void OnCollisionEnter(const engine::Collision& collision) override { Touch(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Touch(collision); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Touch(const engine::Collision& collision);

    engine::Handle<engine::RigidBody> body_;
    std::uint32_t defaultConstraints_ = engine::kConstraintsNone;
    bool isMovable_ = false;
    bool isStay_ = false;
    int count_ = 0;
};
