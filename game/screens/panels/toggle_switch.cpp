/*
 * Keeps an on/off value and shows it as a knob place and a track colour. A press goes through
 * SetIsOn, which stores the value, tells the listeners and then slides the knob in a routine, or
 * jumps through Refresh when the switch is not active. The slide, the jump and hiding all finish
 * in Refresh, so the resting look follows from the stored value alone.
 */
#include "game/screens/panels/toggle_switch.h"

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "game/kit/easing.h"

void ToggleSwitch::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    // The on look is read from the scene, so it must be taken before the Refresh below overwrites
    // it.
    if (auto* track = bg.Get()) selectedCircleColor = track->GetColor();
    if (auto* knob = circle.Get()) selectedCirclePosition = knob->GetRectTransform().AnchoredPosition();
    if (auto* marker = unselectCirclePositionTransform.Get()) unSelectedCirclePosition = marker->AnchoredPosition();
    if (auto* b = button.Get()) {
        engine::Handle<ToggleSwitch> self(this);
        b->AddListener([self] {
            if (ToggleSwitch* s = self.Get()) s->SetIsOn(!s->IsOn());
        });
    }
    Refresh();
}

void ToggleSwitch::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    OnValueChanged.Raise(value);
    // On a first call before Start, this already puts the knob at its new end, and the slide that
    // follows covers no distance.
    Initialize();
    Animate();
}

void ToggleSwitch::Refresh() {
    if (auto* track = bg.Get()) track->SetColor(isOn ? selectedCircleColor : unSelectedCircleColor);
    if (auto* knob = circle.Get()) knob->GetRectTransform().SetAnchoredPosition(isOn ? selectedCirclePosition : unSelectedCirclePosition);
}

void ToggleSwitch::Animate() {
    // Two slides at once would both write the knob's place.
    StopRoutine(slide);
    slide = {};
    QuillonUtilities::UGUIImage* knob = circle.Get();
    if (!knob || !GetGameObject().ActiveInHierarchy()) {
        Refresh();
        return;
    }
    // From wherever the knob is now: a second press mid-slide turns it round.
    slide = StartRoutine(Slide(knob->GetRectTransform().AnchoredPosition(), isOn ? selectedCirclePosition : unSelectedCirclePosition));
}

engine::Routine ToggleSwitch::Slide(glm::vec2 from, glm::vec2 to) {
    engine::Handle<QuillonUtilities::UGUIImage> knob = circle;
    engine::Routine move = engine::ValueTo(0, 1, {.duration = kSlideTime, .ease = &QuillonUtilities::Easing::OutQuad}, [knob, from, to](float p) {
        if (auto* k = knob.Get()) k->GetRectTransform().SetAnchoredPosition(from + (to - from) * p);
    });
    co_await std::move(move);
    // The slide moves only the knob; the track changes colour here, once the knob has arrived.
    Refresh();
}

// Before initialisation the recorded places are still zero, and a Refresh would throw the knob
// there.
void ToggleSwitch::OnDisable() {
    // Hiding stops the slide; the knob must not be left halfway.
    if (isInitialized) Refresh();
    slide = {};
}
