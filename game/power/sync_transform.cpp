/*
 * Eases this object onto its target, and leaves it where it is while there is none.
 */
#include "game/power/sync_transform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/frame_time.h"

void SyncTransform::FixedUpdate() {
    engine::GameObject* target = target_.Get();
    if (!target) return;
    const float step = Time().fixedDeltaTime * Time().timeScale;
    // A step of 0.02 s gives 1.1, clamped to 1, so the object lands on the target at once; at half
    // time scale the share is 0.55.
    const float share = std::clamp(step * 55.0f, 0.0f, 1.0f);
    engine::Transform& t = GetTransform();
    t.SetPosition(glm::mix(t.Position(), target->GetTransform().Position(), share));
    t.SetRotation(glm::slerp(t.Rotation(), glm::quat(1, 0, 0, 0), share));
}
