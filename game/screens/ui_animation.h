#pragma once
// Panel animations: a function of (part, t) run for t from 0 to 1 over a duration of game time.
#include <functional>

#include "engine/core/routine.h"
#include "game/screens/ui_parts.h"

namespace QuillonUtilities {

class UIAnimation {
public:
    using Step = std::function<void(UIParts&, float)>;
    UIAnimation() = default;
    explicit UIAnimation(Step step) : step_(std::move(step)) {}
    bool Valid() const { return static_cast<bool>(step_); }
    void Apply(UIParts& part, float t) const {
        if (step_) step_(part, t);
    }
    // Runs the step for t = 0 at once, once per frame after, and t = 1 at the end.
    engine::Routine GetAnimation(UIParts& part, float duration) const;

private:
    Step step_;
};

class UIAnimationUtil {
public:
    // Opacity from 0 up to the part's default alpha, easing out (1 - (1 - t)^2).
    static UIAnimation DefaultShowAnimation();
    // Opacity from the part's default alpha down to 0, linear.
    static UIAnimation DefaultHideAnimation();
};

}  // namespace QuillonUtilities
