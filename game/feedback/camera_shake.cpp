/*
 * Jolts the object's local position with one routine at a time, around the place where it rested
 * when the shake began.
 */
#include "game/feedback/camera_shake.h"

#include "engine/anim/shake.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

void CameraShake::Shake() {
    engine::Transform& transform = GetTransform();
    if (running_.IsRunning()) {
        StopRoutine(running_);
        // Stopping midway can leave the camera displaced; without this step the next line would
        // store that offset as the rest position.
        transform.SetLocalPosition(rest_);
    }
    rest_ = transform.LocalPosition();
    engine::ShakeOptions options;
    options.duration = kDuration;
    options.strength = glm::vec3(kStrength);
    options.vibrato = kVibrato;
    options.randomness = kRandomness;
    options.snapping = false;
    options.fadeOut = true;
    options.time = engine::TweenTime::Unscaled;
    running_ = StartRoutine(engine::ShakePosition(transform, options, GetScene().Random()));
}
