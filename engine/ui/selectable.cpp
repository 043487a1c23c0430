/*
 * Derives a visual state from the interactable flag, the groups above and two pointer flags, and
 * writes that state's colour to the target graphic. The state is not stored: the setters and
 * pointer events change a field and call ApplyTint, which asks CurrentState afresh.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Awake() { ApplyTint(); }

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(GetGameObject()); }

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    ApplyTint();
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Both flags are needed, so a press that slides off the element looks normal and looks pressed
    // again if the pointer returns before release.
    if (pressed_ && hovered_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::SetTintTransition(bool on) {
    tintTransition_ = on;
    if (!on) {
        // White is written once here; from then on ApplyTint returns early and leaves the tint to
        // others.
        if (Graphic* g = TargetGraphic()) g->SetTint(colors::kWhite);
    }
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g || !tintTransition_) return;
    Color c = colors_.normal;
    switch (CurrentState()) {
        case State::Highlighted: c = colors_.highlighted; break;
        case State::Pressed: c = colors_.pressed; break;
        case State::Disabled: c = colors_.disabled; break;
        default: break;
    }
    g->SetTint(c * colors_.multiplier);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    // A touch may press without an enter event first, and CurrentState reports Pressed only while
    // hovered.
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    // Without this, an element disabled in mid-press could come back still looking pressed.
    pressed_ = hovered_ = false;
    ApplyTint();
}

// Opacity groups above may change without telling; the tint follows them once per frame.
void Selectable::LateUpdate() { ApplyTint(); }

}  // namespace engine
