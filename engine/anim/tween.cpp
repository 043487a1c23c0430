/*
 * Drives every tween through one coroutine that turns elapsed time into eased progress and passes
 * it to a callback. The other functions only build that callback, blending from a start value to
 * an end value. The object tweens read their start value when the function is called, not at the
 * first step, so a tween meant to follow another must be created when its turn comes. They also
 * pass a check that ends the tween once the object is gone.
 */
#include "engine/anim/tween.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/euler.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

double Now(const FrameTime& t, TweenTime mode) { return mode == TweenTime::Scaled ? t.time : t.unscaledTime; }

float Eased(const Ease& ease, float t) { return ease ? ease(t) : t; }

std::function<bool()> AliveWhile(Transform& target) {
    Handle<GameObject> h(target.Owner());
    return [h] { return static_cast<bool>(h); };
}

}  // namespace

Routine TweenProgress(TweenOptions o, std::function<void(float)> apply, std::function<bool()> alive) {
    const FrameTime& clock = co_await CurrentTime{};
    // Handled apart because the loop divides by the duration.
    if (o.duration <= 0.0f) {
        if (!alive || alive()) apply(Eased(o.ease, 1.0f));
        if (o.onComplete) o.onComplete();
        co_return;
    }
    apply(Eased(o.ease, 0.0f));
    const double start = Now(clock, o.time);
    for (;;) {
        // Waits before measuring, since progress 0 has just been applied.
        co_await NextFrame();
        // Ending here skips both the last value and onComplete.
        if (alive && !alive()) co_return;
        // Capped at 1, so a late frame still lands on the end: with duration 0.5, elapsed 0.2
        // gives 0.4 and elapsed 0.6 gives 1. The ease gets the capped value, so it must return 1
        // for 1 if the tween is to finish at its end value.
        const float t = static_cast<float>(std::min(1.0, (Now(clock, o.time) - start) / o.duration));
        apply(Eased(o.ease, t));
        if (t >= 1.0f) break;
    }
    if (o.onComplete) o.onComplete();
}

// No alive check is passed here or in the vector and colour versions, so whatever the setter
// refers to must outlast the routine.
Routine ValueTo(float from, float to, TweenOptions o, std::function<void(float)> set) {
    return TweenProgress(std::move(o), [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

Routine VectorTo(glm::vec3 from, glm::vec3 to, TweenOptions o, std::function<void(glm::vec3)> set) {
    return TweenProgress(std::move(o), [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

Routine ColorTo(glm::vec4 from, glm::vec4 to, TweenOptions o, std::function<void(glm::vec4)> set) {
    return TweenProgress(std::move(o), [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

Routine FadeTo(float from, float to, TweenOptions o, std::function<void(float)> set) {
    return ValueTo(from, to, std::move(o), std::move(set));
}

Routine MoveTo(Transform& target, glm::vec3 end, TweenOptions o) {
    Transform* t = &target;
    const glm::vec3 from = target.Position();
    // Start and end are fixed world points, so a parent that moves meanwhile does not carry the
    // path along.
    return TweenProgress(std::move(o), [t, from, end](float p) { t->SetPosition(from + (end - from) * p); }, AliveWhile(target));
}

Routine LocalMoveTo(Transform& target, glm::vec3 end, TweenOptions o) {
    Transform* t = &target;
    const glm::vec3 from = target.LocalPosition();
    return TweenProgress(std::move(o), [t, from, end](float p) { t->SetLocalPosition(from + (end - from) * p); }, AliveWhile(target));
}

Routine ScaleTo(Transform& target, glm::vec3 end, TweenOptions o) {
    Transform* t = &target;
    const glm::vec3 from = target.LocalScale();
    return TweenProgress(std::move(o), [t, from, end](float p) { t->SetLocalScale(from + (end - from) * p); }, AliveWhile(target));
}

Routine RotateTo(Transform& target, glm::vec3 endEuler, TweenOptions o) {
    Transform* t = &target;
    const glm::quat from = target.LocalRotation();
    const glm::quat to = QuatFromEuler(endEuler);
    return TweenProgress(std::move(o), [t, from, to](float p) {
        // Exactly the end rotation at the end, whatever the slerp's rounding.
        t->SetLocalRotation(p >= 1.0f ? to : glm::slerp(from, to, p));
    }, AliveWhile(target));
}

}  // namespace engine
