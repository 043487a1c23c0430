/*
 * Wraps the engine's button so that a click can play a face animation before listeners hear of it,
 * and so that all kit parts under the button grey out together. Init records the parts' colours
 * and hooks the engine click to the virtual OnClick, which subclasses can replace. SetInteractable
 * derives every tint from those recorded colours.
 */
#include "game/screens/ugui_button.h"

#include <utility>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "game/kit/easing.h"

namespace QuillonUtilities {

void UGUIButton::Awake() { Init(); }

engine::Button& UGUIButton::GetButton() {
    if (!button) {
        button = GetGameObject().GetComponent<engine::Button>();
        if (!button) button = &GetGameObject().AddComponent<engine::Button>();
    }
    return *button;
}

void UGUIButton::Init() {
    // A second run would record tinted colours as the originals and bind the click twice.
    if (isInited) return;
    isInited = true;
    engine::Button& b = GetButton();
    // The kit colours its parts itself; the engine's state tint would grey them twice.
    b.SetTintTransition(false);
    // Recording must come before the SetInteractable call below, which recolours the parts. A part
    // added later is not in the list and is not tinted.
    for (UIParts* part : GetGameObject().GetComponentsInChildren<UIParts>(true)) {
        defaultColorDictionary.emplace_back(part, part->GetColor());
    }
    SetInteractable(b.Interactable());
    engine::Handle<UGUIButton> self(this);
    b.OnClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

bool UGUIButton::Interactable() { return GetButton().Interactable(); }

void UGUIButton::SetInteractable(bool value) {
    engine::Button& b = GetButton();
    b.SetInteractable(value);
    const engine::Color tint = value ? b.Colors().normal : b.Colors().disabled;
    // Tinting starts from the recorded colour, so repeated calls do not add up: 0.8 with a
    // disabled tint of 0.5 gives 0.4 each time, and a normal tint of 1 brings back 0.8.
    for (auto& [part, color] : defaultColorDictionary) {
        if (UIParts* p = part.Get()) p->SetColor(color * tint);
    }
}

engine::Color UGUIButton::GetColor() const {
    const engine::Graphic* g = const_cast<UGUIButton*>(this)->GetButton().TargetGraphic();
    return g ? g->GetColor() : engine::colors::kWhite;
}

void UGUIButton::SetColor(const engine::Color& color) {
    engine::Graphic* g = GetButton().TargetGraphic();
    if (g && g->GetColor() != color) g->SetColor(color);
}

engine::Routine UGUIButton::PressAnimation(engine::RectTransform& face, glm::vec2 rest) {
    engine::Handle<engine::RectTransform> f(&face);
    // Out for the first half, back for the second.
    // Made outside the co_await: GCC 12 destroys a lambda temporary of a co_await expression twice.
    engine::Routine sink = engine::ValueTo(0, 1, {.duration = 0.2f, .ease = &Easing::Yoyo}, [f, rest](float p) {
        if (f) f->SetAnchoredPosition(rest + glm::vec2(0, -15.0f * p));
    });
    co_await std::move(sink);
    // Reached only when the animation finishes; a routine stopped midway raises nothing.
    OnClickEvent.Raise();
}

void UGUIButton::OnClick() {
    if (useAnimation && surfaceImage) {
        engine::RectTransform& face = surfaceImage->GetRectTransform();
        // The rest place is taken on the first press only; reading it during a later press could
        // take a half-sunk face for the rest place.
        if (!hasSurfaceStartPos) {
            surfaceStartPos = face.AnchoredPosition();
            hasSurfaceStartPos = true;
        }
        StartRoutine(PressAnimation(face, surfaceStartPos));
        return;
    }
    OnClickEvent.Raise();
}

}  // namespace QuillonUtilities
