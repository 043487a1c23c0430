/*
 * Works out a list of jolts up front, then walks along it frame by frame and hands base plus
 * offset to a setter. The position and rotation versions read the resting pose when they are
 * called, and supply a setter and a check that the object still exists. All random draws happen
 * while the list is built, so the frame rate does not change them.
 */
#include "engine/anim/shake.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/euler.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/random_source.h"
#include "engine/core/transform.h"

namespace engine {

std::vector<glm::vec3> ShakeOffsets(const ShakeOptions& o, RandomSource& random) {
    // At least two entries, one jolt and the closing zero, which also keeps the fade below from
    // dividing by zero. With vibrato 10 over 1 second there are 10 entries: 9 jolts and the zero.
    const int count = std::max(2, static_cast<int>(static_cast<float>(o.vibrato) * o.duration));
    const float randomness = std::clamp(o.randomness, 0.0f, 180.0f);
    std::vector<glm::vec3> offsets;
    offsets.reserve(count);
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        // Each jolt goes back roughly the way the last one came.
        if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
        // Falls in even steps from 1 at the first jolt. With 10 entries the last jolt still has
        // 1/9 of the strength.
        const float fade = o.fadeOut ? static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : 1.0f;
        const float tilt = glm::radians(random.Range(-randomness, randomness));
        const float a = glm::radians(angle);
        // A direction in the screen plane, tilted out of it by up to the randomness.
        glm::vec3 dir{std::cos(a) * std::cos(tilt), std::sin(a) * std::cos(tilt), std::sin(tilt)};
        glm::vec3 v = dir * o.strength * fade;
        if (o.snapping) v = glm::round(v);
        offsets.push_back(v);
    }
    offsets.push_back(glm::vec3(0.0f));
    return offsets;
}

glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& offsets, float duration, float elapsed) {
    if (offsets.empty() || duration <= 0.0f || elapsed >= duration) return glm::vec3(0.0f);
    // Each entry is the point reached at the end of its step, starting from rest. With 10 offsets
    // over 1 second, elapsed 0.25 gives f = 2.5, which is halfway from offsets[1] to offsets[2].
    const float step = duration / static_cast<float>(offsets.size());
    const float f = std::max(0.0f, elapsed) / step;
    // Division can round f up to the size just before the end, so the index is held to the last
    // entry.
    const std::size_t i = std::min(static_cast<std::size_t>(f), offsets.size() - 1);
    const glm::vec3 from = i == 0 ? glm::vec3(0.0f) : offsets[i - 1];
    return from + (offsets[i] - from) * (f - static_cast<float>(i));
}

Routine Shake(glm::vec3 base, ShakeOptions o, RandomSource& random, std::function<void(glm::vec3)> set, std::function<bool()> alive) {
    const std::vector<glm::vec3> offsets = ShakeOffsets(o, random);
    // The clock is a reference, read again after each wait to see the new frame's time.
    const FrameTime& clock = co_await CurrentTime{};
    const double start = o.time == TweenTime::Scaled ? clock.time : clock.unscaledTime;
    while (o.duration > 0.0f) {
        co_await NextFrame();
        if (alive && !alive()) co_return;
        const float elapsed = static_cast<float>((o.time == TweenTime::Scaled ? clock.time : clock.unscaledTime) - start);
        if (elapsed >= o.duration) break;
        glm::vec3 v = base + ShakeOffsetAt(offsets, o.duration, elapsed);
        // Rounded again because blending between whole offsets, or a fractional base, gives
        // fractions. The closing call sets the base itself, unrounded.
        if (o.snapping) v = glm::round(v);
        set(v);
    }
    set(base);
}

Routine ShakePosition(Transform& target, ShakeOptions o, RandomSource& random) {
    Transform* t = &target;
    // The lambdas hold a bare Transform pointer, so the handle must be tested before each use of
    // it.
    Handle<GameObject> h(target.Owner());
    return Shake(target.LocalPosition(), o, random, [t](glm::vec3 p) { t->SetLocalPosition(p); }, [h] { return static_cast<bool>(h); });
}

Routine ShakeRotation(Transform& target, ShakeOptions o, RandomSource& random) {
    Transform* t = &target;
    Handle<GameObject> h(target.Owner());
    const glm::quat base = target.LocalRotation();
    // The offsets are Euler degrees applied on top of the resting rotation.
    return Shake(glm::vec3(0.0f), o, random, [t, base](glm::vec3 e) { t->SetLocalRotation(base * QuatFromEuler(e)); },
                 [h] { return static_cast<bool>(h); });
}

}  // namespace engine
