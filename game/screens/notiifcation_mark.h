#pragma once
// Small attention-getters of the second kit. NotiifcationMark: a badge on a button that shows
// while its owner's condition holds, bobbing 25 units down and back each second and wiggling
// between bobs; the condition is read at each Show() (owners call it when their screen shows), an
// unset condition reads as false, and with the remote switch off the mark hides itself and its
// object. NotificationAnimation: a scale pulse, 1 + 0.2 c(t) over 2 s then 0.75 s at rest, c being
// the Notification curve. Starting either again stops the running loop first.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/screens/image_parts.h"

namespace Cordane {

class NotiifcationMark : public uGUIParts {
public:
    static constexpr float kBobDistance = 25.0f;
    static constexpr float kBobTime = 1.0f;
    static constexpr float kWiggleAngle = 15.0f;

    // The bob goes down and comes back within its second.
    NotiifcationMark() { movementCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}); }

    // Scene data.
    ImageParts* baseImage = nullptr;  // the badge
    ImageParts* markImage = nullptr;  // the symbol on it
    engine::AnimationCurve baseImageScaleCurve, markImageScaleCurve, markImageRotCurve;
    std::function<bool()> condition;
    // The remote "show_notif_mark" as its owner reads it; none counts as on.
    std::function<bool()> showNotifMark;

    void SetCondition(std::function<bool()> c) { condition = std::move(c); }
    // False without a condition.
    bool IsShow() const { return condition && condition(); }
    void Show() override;
    void Hide() override;
    bool IsAnimating() const { return isAnimating; }

protected:
    void Awake() override;
    void OnDisable() override { Hide(); }

private:
    engine::Routine Loop();

    bool isAnimating = false;
    glm::vec2 originalLocalPos{0};
    engine::RoutineHandle loopCor;
};

class NotificationAnimation : public engine::Component {
public:
    static constexpr float kPulseTime = 2.0f;
    static constexpr float kPulseRest = 0.75f;
    static constexpr float kPulseScale = 0.2f;

    // Scene data: the Notification curve (the animation-curve asset's, when left empty).
    engine::AnimationCurve scaleCurve;
    bool playOnEnable = false;

    void StartAnimation();
    void StopAnimation();
    bool IsPlaying() const { return pulseCor.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override {
        if (playOnEnable) StartAnimation();
    }

private:
    engine::Routine Pulse();
    engine::RoutineHandle pulseCor;
};

}  // namespace Cordane
