/*
 * Holds a block still by freezing its rigid body's constraints and frees it while something pushes
 * it. Collision callbacks go through Touch, which marks the block as touched; LateUpdate uses up
 * that mark, counts the frames without one and freezes the block again.
 */
#include "game/mechanisms/magnet_block.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/stage_model/tag_name.h"

void MagnetBlock::Awake() {
    body_ = GetGameObject().GetComponent<engine::RigidBody>();
    if (engine::RigidBody* b = body_.Get()) {
        // The scene's own constraints must be saved before the freeze overwrites them; SetMovable
        // puts them back.
        defaultConstraints_ = b->Constraints();
        b->SetConstraints(engine::kFreezeAll);
    }
}

void MagnetBlock::SetMovable(bool movable) {
    isMovable_ = movable;
    if (engine::RigidBody* b = body_.Get()) {
        b->SetConstraints(movable ? defaultConstraints_ : engine::kFreezeAll);
        if (movable) b->WakeUp();
    }
}

bool MagnetBlock::IsMovableBlock(const engine::GameObject* object) {
    const MagnetBlock* block = object ? object->GetComponentInParent<MagnetBlock>(true) : nullptr;
    return block && block->IsMovable();
}

void MagnetBlock::Touch(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider.Get();
    const engine::GameObject* object = collision.GetGameObject();
    const bool pusher = (object && object->CompareTag(TagName::Pusher)) || (other && other->GetGameObject().CompareTag(TagName::Pusher));
    // A movable block passes the push on to its neighbour, while a frozen one frees nothing.
    if (!pusher && !IsMovableBlock(other ? &other->GetGameObject() : nullptr)) return;
    isStay_ = true;
    count_ = 0;
    if (!isMovable_) SetMovable(true);
}

void MagnetBlock::LateUpdate() {
    // The count rises only while the block is movable and untouched, and Touch resets it, so the
    // 21st untouched frame in a row freezes it.
    if (isMovable_ && !isStay_ && ++count_ > kIdleFrames) {
        SetMovable(false);
        count_ = 0;
    }
    isStay_ = false;
    accel = std::max(0.0f, accel - static_cast<float>(Time().deltaTime));
}
