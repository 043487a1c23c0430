/*
 * Turns a per-part step function into a routine driven by the engine's tween, and supplies two
 * default fades scaled by the part's default alpha.
 */
#include "game/screens/ui_animation.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/handle.h"

namespace QuillonUtilities {

engine::Routine UIAnimation::GetAnimation(UIParts& part, float duration) const {
    // The handle lets the routine notice a destroyed part; the copied step lets it outlive this
    // UIAnimation.
    engine::Handle<UIParts> target(&part);
    Step step = step_;
    return engine::TweenProgress({.duration = duration}, [target, step](float t) {
        if (UIParts* p = target.Get(); p && step) step(*p, t);
    }, [target] { return static_cast<bool>(target); });
}

UIAnimation UIAnimationUtil::DefaultShowAnimation() {
    return UIAnimation([](UIParts& part, float t) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        // At t = 0.5 this gives 0.75 of the default alpha.
        part.SetAlpha(part.DefaultAlpha() * (1.0f - (1.0f - c) * (1.0f - c)));
    });
}

UIAnimation UIAnimationUtil::DefaultHideAnimation() {
    return UIAnimation([](UIParts& part, float t) { part.SetAlpha(part.DefaultAlpha() * (1.0f - std::clamp(t, 0.0f, 1.0f))); });
}

}  // namespace QuillonUtilities
