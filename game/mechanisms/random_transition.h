#pragma once
// A weighted random branch on an animation state: on each entry it sets the animator's integer
// "random" to the index of a pair drawn with the pairs' weights. With no weight at all it leaves
// the parameter as it is.
#include <vector>

#include "engine/anim/animator.h"

namespace engine {
class RandomSource;
}

class RandomTransition : public engine::StateBehaviour {
public:
    struct Pair {
        int index = 0;  // not read
        float 確率 = 0.0f;  // the pair's weight
    };

    std::vector<Pair> pairs;
    float total = -1.0f;  // the weight sum, computed on the first entry

    // The pair for a draw r in [0, total): the first whose running sum exceeds r; -1 for none.
    int PickFor(float r) const;
    void OnStateEnter(engine::Animator& animator) override;
};
