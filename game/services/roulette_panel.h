#pragma once
// The remote value the game flow hands the roulette panel, and the stage-clear screen's wait on it.
#include "engine/core/routine.h"

namespace flow {

class IRoulettePanel {
public:
    virtual ~IRoulettePanel() = default;
    virtual void SetIsSpinAfterAd(bool spinAfterAd) = 0;
    // The stage-clear screen's wait on the roulette once the gauge is full; by default it ends at
    // once and nothing is won.
    virtual engine::Routine SuggestSpin() { co_return; }
};

}  // namespace flow
