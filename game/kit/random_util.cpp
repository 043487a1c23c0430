/*
 * Makes percentage and weighted choices, keeping the weighted draw apart from the walk that turns
 * it into an index.
 */
#include "game/kit/random_util.h"

#include <limits>

#include "engine/core/log.h"

namespace QuillonUtilities {

bool RandomUtil::GetRandomBool(engine::RandomSource& random, int probability) { return random.Range(0, 100) < probability; }

int RandomUtil::IndexForWeightDraw(std::span<const int> weights, long long r) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weights {2, 0, 3}: r = 2 picks index 0; r = 3 leaves 1, passes over the 0 and picks
        // index 2.
        if (weights[i] >= r) return static_cast<int>(i);
        r -= weights[i];
    }
    return -1;
}

int RandomUtil::GetRandomIndexWithWeight(engine::RandomSource& random, std::span<const int> weights) {
    long long sum = 0;
    for (int w : weights) sum += w;
    // Nothing to choose from: no draw, so the random sequence is left as it was.
    if (sum <= 0) return -1;
    if (sum >= std::numeric_limits<int>::max()) {
        engine::Log::Error("RandomUtil.GetRandomIndexWithWeight: the weights add up to more than a draw can cover: " + std::to_string(sum));
        return -1;
    }
    // The upper bound is exclusive, hence the + 1, which the check above keeps from overflowing.
    const int r = random.Range(1, static_cast<int>(sum) + 1);
    return IndexForWeightDraw(weights, r);
}

}  // namespace QuillonUtilities
