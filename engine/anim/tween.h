#pragma once
// Tweens: a value driven from where it is to an end value over a duration, in scaled game time or
// in unscaled (real) time, through an easing function. Each tween is a routine: start it on the
// component that owns the animation, and stopping that component's routines stops the tween
// where it is.
//
//   StartRoutine(engine::MoveTo(target.GetTransform(), {0, 2, 0}, {.duration = 0.5f}));
//
// A duration of 0 or less sets the end value at once, when the routine starts. A tween whose
// target object is destroyed ends at its next step.
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/routine.h"

namespace engine {

class Transform;

enum class TweenTime { Scaled, Unscaled };

// Maps progress 0..1 to eased progress (may overshoot); none is linear.
using Ease = std::function<float(float)>;

struct TweenOptions {
    float duration = 1.0f;
    Ease ease{};
    TweenTime time = TweenTime::Scaled;
    std::function<void()> onComplete{};
};

// The core: calls `apply` with the eased progress once at the start (progress 0), once per
// frame after, and with 1 at the end, then `onComplete`. `alive` (optional) ends it early.
Routine TweenProgress(TweenOptions options, std::function<void(float)> apply, std::function<bool()> alive = {});

Routine ValueTo(float from, float to, TweenOptions options, std::function<void(float)> set);
Routine VectorTo(glm::vec3 from, glm::vec3 to, TweenOptions options, std::function<void(glm::vec3)> set);
Routine ColorTo(glm::vec4 from, glm::vec4 to, TweenOptions options, std::function<void(glm::vec4)> set);
// Opacity from `from` to `to` through any setter (a graphic's alpha, an opacity group's).
Routine FadeTo(float from, float to, TweenOptions options, std::function<void(float)> set);

// Object tweens: world or local position, local scale, local rotation (the shortest turn to
// the end angles, in degrees).
Routine MoveTo(Transform& target, glm::vec3 end, TweenOptions options);
Routine LocalMoveTo(Transform& target, glm::vec3 end, TweenOptions options);
Routine ScaleTo(Transform& target, glm::vec3 end, TweenOptions options);
Routine RotateTo(Transform& target, glm::vec3 endEulerDegrees, TweenOptions options);

}  // namespace engine
