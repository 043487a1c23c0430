/*
 * Runs a button's repeating call for attention: after a first delay, Appeal starts a scale pulse
 * and a shine sweep together, then waits out the interval and repeats. The handles of the running
 * routines are kept so that a restart or stop can end them first.
 */
#include "game/screens/appeal_button.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Cordane {

void KagayakiEffect::SetAnchorX(float x) {
    engine::RectTransform& r = RectTrans();
    r.SetAnchorMin({x, r.AnchorMin().y});
    r.SetAnchorMax({x, r.AnchorMax().y});
    r.SetAnchoredPosition({0, r.AnchoredPosition().y});
}

void KagayakiEffect::ShowKagayaki(float duration, const engine::AnimationCurve* curve) {
    StopRoutine(sweepCor);
    engine::Handle<KagayakiEffect> self(this);
    // The tween is given a raw curve pointer, so its callback holds this shared copy to keep the
    // curve alive whatever happens to the caller's. At v = 0.5 the anchor is -0.5 + 2.2 * 0.5 =
    // 0.6.
    std::shared_ptr<engine::AnimationCurve> shape = curve ? std::make_shared<engine::AnimationCurve>(*curve) : nullptr;
    SetAnchorX(kStartAnchor);
    sweepCor = StartRoutine(CurveTween(SafeDuration(duration), shape.get(), [self, shape](float v) {
        if (self) self->SetAnchorX(kStartAnchor + kTravel * v);
    }, {}));
}

void KagayakiEffect::ResetPos() {
    StopRoutine(sweepCor);
    sweepCor = {};
    SetAnchorX(kStartAnchor);
}

void AppealButton::PlayAppeal() {
    StopRoutine(appealCor);
    appealCor = StartRoutine(Appeal());
}

void AppealButton::StopAppeal() {
    StopRoutine(appealCor);
    appealCor = {};
    // The pulse must end before the scale is set to 1 below, or its next step would overwrite it.
    StopRoutine(scaleCor);
    scaleCor = {};
    if (kagayakiEffect) kagayakiEffect->ResetPos();
    RectTrans().SetScale({1, 1});
}

void AppealButton::OnDeactivate() {
    StopAppeal();
    ButtonParts::OnDeactivate();
}

engine::Routine AppealButton::Appeal() {
    co_await engine::Seconds(kFirstDelay);
    while (IsActive && GetGameObject().ActiveInHierarchy()) {
        ChangeScale({1, 1}, glm::vec2(emphasisScale), kGrowTime);
        if (kagayakiEffect) kagayakiEffect->ShowKagayaki(1.0f);
        co_await engine::Seconds(kInterval);
    }
}

}  // namespace Cordane
