#pragma once
// Shakes: a position or rotation jolted back and forth about where it was and brought back there
// exactly at the end. `vibrato` is the number of jolts per second, `strength` their size (units
// or degrees, per axis), `randomness` (0..180 degrees) how far each jolt's direction may stray
// from straight back, and `fadeOut` shrinks them towards the end. The directions come from the
// scene's seeded random source, so a shake is the same on every run with the same seed.
#include <glm/vec3.hpp>

#include "engine/anim/tween.h"
#include "engine/core/routine.h"

namespace engine {

class RandomSource;
class Transform;

struct ShakeOptions {
    float duration = 1.0f;
    glm::vec3 strength{1.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;  // whole units only
    bool fadeOut = true;
    TweenTime time = TweenTime::Scaled;
};

// The jolts of one shake: offsets at equal steps, the last one zero.
std::vector<glm::vec3> ShakeOffsets(const ShakeOptions& options, RandomSource& random);
// The offset at `elapsed` seconds into a shake with these offsets.
glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& offsets, float duration, float elapsed);

// A shake of any 3-vector through a setter, about `base`.
Routine Shake(glm::vec3 base, ShakeOptions options, RandomSource& random, std::function<void(glm::vec3)> set, std::function<bool()> alive = {});
Routine ShakePosition(Transform& target, ShakeOptions options, RandomSource& random);
Routine ShakeRotation(Transform& target, ShakeOptions options, RandomSource& random);

}  // namespace engine
