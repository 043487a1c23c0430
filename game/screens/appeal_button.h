#pragma once
// AppealButton: a second-kit button that draws the eye: 1.5 s after PlayAppeal it grows to
// `emphasisScale` and back (0.6 s along the part's scale curve) and sweeps its shine across, then
// again every 2.5 s while the part is active. PlayAppeal again restarts the loop; StopAppeal (and
// deactivation) ends it, puts the shine back and the scale at 1.
// KagayakiEffect: that shine, a stripe whose horizontal anchors run from -0.5 to 1.7 of the
// button's width over the sweep.
#include "engine/anim/curve.h"
#include "engine/core/routine.h"
#include "game/screens/button_parts.h"

namespace Cordane {

class KagayakiEffect : public uGUIParts {
public:
    static constexpr float kStartAnchor = -0.5f;
    static constexpr float kTravel = 2.2f;

    // Over `duration` s of game time (0 or less: 0.001 s); `curve` (may be none) shapes the rate.
    void ShowKagayaki(float duration, const engine::AnimationCurve* curve = nullptr);
    void ResetPos();
    bool IsSweeping() const { return sweepCor.IsRunning(); }

private:
    void SetAnchorX(float x);
    engine::RoutineHandle sweepCor;
};

class AppealButton : public ButtonParts {
public:
    static constexpr float kFirstDelay = 1.5f;
    static constexpr float kGrowTime = 0.6f;
    static constexpr float kInterval = 2.5f;

    // Scene data.
    float emphasisScale = 1.1f;
    KagayakiEffect* kagayakiEffect = nullptr;

    // The grow goes up and comes back down within its 0.6 s.
    AppealButton() { scaleCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}); }

    void PlayAppeal();
    void StopAppeal();
    bool IsAppealing() const { return appealCor.IsRunning(); }
    void OnDeactivate() override;

private:
    engine::Routine Appeal();
    engine::RoutineHandle appealCor;
};

}  // namespace Cordane
