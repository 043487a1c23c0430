#include "game/mechanisms/rotate_wall.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/stage_model/tag_name.h"

void RotateWall::OnTriggerEnter(engine::Collider& other) {
    if (isAnimated_) return;
    const engine::RigidBody* body = other.AttachedRigidbody();
    const bool moving = other.GetGameObject().CompareTag(TagName::MovementObj) || (body && body->GetGameObject().CompareTag(TagName::MovementObj));
    if (!moving) return;
    isAnimated_ = true;
    StartRoutine(Swing(*this));
}

engine::Routine RotateWall::Swing(RotateWall& wall) {
    engine::Transform& t = wall.GetTransform();
    const glm::vec3 e = t.EulerAngles();
    const float y0 = e.y;
    co_await engine::Seconds(kDelay);
    // The box sits out the swing and comes back where the wall stops: put back into the world, it
    // stands at the new pose at once (a moved static collider may keep its old place until then).
    if (engine::BoxCollider* b = wall.box.Get()) b->SetEnabled(false);
    float elapsed = 0.0f;
    for (;;) {
        const float p = std::min(elapsed / kSwingSeconds, 1.0f);
        const float eased = 1.0f - (1.0f - p) * (1.0f - p);
        t.SetEulerAngles({e.x, y0 + wall.addY * eased, e.z});
        if (p >= 1.0f) break;
        co_await engine::NextFrame();
        elapsed += static_cast<float>(wall.Time().deltaTime);
    }
    if (engine::BoxCollider* b = wall.box.Get()) b->SetEnabled(true);
    wall.hasSwung_ = true;
}
