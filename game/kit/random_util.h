#pragma once
// Random draws on the injected random source (never rand()): integers in [min, max).
#include <span>

#include "engine/core/random_source.h"

namespace QuillonUtilities {

class RandomUtil {
public:
    // True when a draw in [0, 100) is below `probability`, a percentage: 0 never, 100 always.
    static bool GetRandomBool(engine::RandomSource& random, int probability);
    // An index chosen with probability proportional to its weight; -1 when none can be chosen
    // (every weight 0, or weights that do not add up to a positive total). Weights are expected
    // to be non-negative; a weight of 0 is never chosen while another is positive.
    static int GetRandomIndexWithWeight(engine::RandomSource& random, std::span<const int> weights);
    // The index the weighted draw picks for the draw r in 1..sum: the first whose weight is at
    // least what remains of r after the weights before it; -1 when the walk ends.
    static int IndexForWeightDraw(std::span<const int> weights, long long r);
};

}  // namespace QuillonUtilities
