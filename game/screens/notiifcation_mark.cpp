/*
 * Runs two looping button effects as routines. Show asks the owner's condition first, then the
 * remote switch, puts badge and symbol back to a known pose and starts Loop, which moves and turns
 * the whole mark; Hide stops the routines and switches both images off, and also runs on disable.
 * isAnimating is set by Show and cleared by Hide, so the two have to stay paired. The pulse class
 * is independent of the mark and drives its object's scale from one routine.
 */
#include "game/screens/notiifcation_mark.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/feedback/my_animation_curves.h"

namespace Cordane {

void NotiifcationMark::Awake() {
    uGUIParts::Awake();
    // The resting place is read once, here; a Hide in mid-bob can leave the mark displaced, and
    // Show puts it back from this value.
    originalLocalPos = RectTrans().AnchoredPosition();
}

void NotiifcationMark::Show() {
    if (!IsShow()) {
        Hide();
        return;
    }
    // A repeated Show leaves a running loop alone, so the bob does not jump back to its start.
    if (isAnimating || !RectTrans().VisibleInHierarchy()) return;
    if (showNotifMark && !showNotifMark()) {
        Hide();
        GetGameObject().SetActive(false);
        return;
    }
    for (ImageParts* image : {baseImage, markImage}) {
        if (!image) continue;
        image->GetGameObject().SetActive(true);
        image->Show();
        image->RectTrans().SetScale({1, 1});
    }
    RectTrans().SetAnchoredPosition(originalLocalPos);
    RectTrans().SetRotationZ(0);
    isAnimating = true;
    StopRoutine(loopCor);
    loopCor = StartRoutine(Loop());
}

void NotiifcationMark::Hide() {
    StopAllRoutines();
    loopCor = {};
    // The badge's object goes too, so nothing drawn under it (the symbol's text) stays.
    for (ImageParts* image : {markImage, baseImage}) {
        if (!image) continue;
        image->Hide();
        image->GetGameObject().SetActive(false);
    }
    RectTrans().SetRotationZ(0);
    isAnimating = false;
}

engine::Routine NotiifcationMark::Loop() {
    for (;;) {
        // Read anew each pass and restored at its end, so leftover bob offset cannot add up. One
        // pass waits 1 + 1 + 0.5 + 0.4 = 2.9 s.
        const glm::vec2 p = RectTrans().AnchoredPosition();
        MovePosition(p, p + glm::vec2(0, -kBobDistance), kBobTime);
        co_await engine::Seconds(kBobTime);
        co_await engine::Seconds(1.0);
        // The wiggle: +15, -15, +15, back to 0.
        Rotate(0, kWiggleAngle, 0.1f);
        co_await engine::Seconds(0.1);
        Rotate(kWiggleAngle, -kWiggleAngle, 0.15f);
        co_await engine::Seconds(0.15);
        Rotate(-kWiggleAngle, kWiggleAngle, 0.15f);
        co_await engine::Seconds(0.15);
        Rotate(kWiggleAngle, 0, 0.1f);
        co_await engine::Seconds(0.1);
        co_await engine::Seconds(0.4);
        RectTrans().SetAnchoredPosition(p);
    }
}

void NotificationAnimation::Awake() {
    if (scaleCurve.Empty()) {
        if (const engine::AnimationCurve* c = MyAnimationCurves::Instance().GetAnimationCurve(MyAnimationCurveType::Notification)) scaleCurve = *c;
    }
}

void NotificationAnimation::StartAnimation() {
    StopRoutine(pulseCor);
    pulseCor = StartRoutine(Pulse());
}

void NotificationAnimation::StopAnimation() {
    StopRoutine(pulseCor);
    pulseCor = {};
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) rect->SetScale({1, 1});
}

engine::Routine NotificationAnimation::Pulse() {
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    for (;;) {
        for (float t = 0;; t += clock.deltaTime) {
            // The clamp makes the last step land on the curve's end: with t = 2.01 the rate is 1,
            // the scale is set once more and the pulse ends.
            const float rate = t >= kPulseTime ? 1.0f : t / kPulseTime;
            const float c = scaleCurve.Empty() ? 0.0f : scaleCurve.Evaluate(rate);
            if (rect) rect->SetScale(glm::vec2(1.0f + kPulseScale * c));
            if (rate >= 1.0f) break;
            co_await engine::NextFrame();
        }
        co_await engine::Seconds(kPulseRest);
    }
}

}  // namespace Cordane
