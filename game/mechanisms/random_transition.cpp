#include "game/mechanisms/random_transition.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

int RandomTransition::PickFor(float r) const {
    float sum = 0.0f;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        sum += pairs[i].確率;
        if (sum > r) return static_cast<int>(i);
    }
    return -1;
}

void RandomTransition::OnStateEnter(engine::Animator& animator) {
    if (total <= 0.0f) {
        total = 0.0f;
        for (const Pair& p : pairs) total += p.確率;
    }
    if (!(total > 0.0f)) return;  // nothing to draw from: the current branch stays
    // Drawn in [0, total): a draw of exactly the total would find no pair.
    const float r = animator.GetScene().Random().NextFloat01() * total;
    int picked = PickFor(r);
    // Rounding may bring the product up to the total itself: that draw belongs to the last pair
    // with a weight.
    for (int i = static_cast<int>(pairs.size()) - 1; picked < 0 && i >= 0; --i) {
        if (pairs[static_cast<std::size_t>(i)].確率 > 0.0f) picked = i;
    }
    if (picked >= 0) animator.SetInteger("random", picked);
}
