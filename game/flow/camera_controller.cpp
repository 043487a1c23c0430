/*
 * Moves its object each frame by a share of the way to the target's position plus the offset taken
 * in Start, or not at all without a target.
 */
#include "game/flow/camera_controller.h"

#include <algorithm>

#include "engine/core/frame_time.h"
#include "engine/core/transform.h"

void CameraController::Start() {
    if (engine::GameObject* target = target_.Get()) startDistance_ = GetTransform().Position() - target->GetTransform().Position();
}

void CameraController::LateUpdate() {
    engine::GameObject* target = target_.Get();
    if (!target) return;
    const glm::vec3 goal = target->GetTransform().Position() + startDistance_;
    const glm::vec3 now = GetTransform().Position();
    // At speed 20 a 0.016 s frame covers 0.32 of the gap; the clamp keeps frames longer than 0.05
    // s from overshooting the goal.
    const float t = std::clamp(speed * Time().deltaTime, 0.0f, 1.0f);
    GetTransform().SetPosition(now + (goal - now) * t);
}
