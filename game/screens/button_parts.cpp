/*
 * Handles a button's clicks and its look. A click passes the ignore and active checks, may play a
 * short press movement, and then reaches onClickAction through OnClick. The look methods pass
 * their change on to whichever of the face, shadow and canvas are set.
 */
#include "game/screens/button_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Cordane {

void ButtonParts::Init() {
    // The rest position is read once, so a click during the press movement does not take a shifted
    // place as the start. Without a face image the flag stays unset and a later call can try
    // again.
    if (isInited || !buttonImage) return;
    isInited = true;
    initialUpPos = buttonImage->RectTrans().AnchoredPosition();
}

void ButtonParts::OnPointerClick(const engine::PointerEventData&) {
    if (ignored_ || !IsActiveAndEnabled()) return;
    // Ignoring comes before the movement, so a second click while it plays is dropped.
    if (isOnlyOnce) Ignore();
    if (useAniamtion && buttonImage) {
        Init();
        engine::Handle<ButtonParts> self(this);
        // OnClick waits for the end of this 0.2 s move, and the handle skips it if the button is
        // gone by then.
        buttonImage->MovePosition(initialUpPos, initialUpPos + glm::vec2(0, -15), 0.2f, [self] {
            if (self) self->OnClick();
        });
        return;
    }
    OnClick();
}

void ButtonParts::OnClick() {
    if (onClickAction) onClickAction();
}

void ButtonParts::ChangeColor(const engine::Color& faceColor, const engine::Color& shadowColor) {
    if (buttonImage) buttonImage->ChangeColor(faceColor);
    if (shadowImage) shadowImage->ChangeColor(shadowColor);
}

// An engine button on the same object (for scripted presses and the state report) follows.
void ButtonParts::Ignore() {
    ignored_ = true;
    if (auto* b = GetGameObject().GetComponent<engine::Button>()) b->SetInteractable(false);
}

void ButtonParts::Enable() {
    ignored_ = false;
    if (auto* b = GetGameObject().GetComponent<engine::Button>()) b->SetInteractable(true);
}

void ButtonParts::Hide() {
    ImageParts::Hide();
    if (buttonImage) buttonImage->Hide();
    if (canvas) canvas->SetAlpha(0);
}

void ButtonParts::Show() {
    ImageParts::Show();
    if (buttonImage) buttonImage->Show();
    if (canvas) canvas->SetAlpha(1);
}

void ButtonParts::ChangeSentence(const std::string& text) {
    engine::GameObject& face = buttonImage ? buttonImage->GetGameObject() : GetGameObject();
    if (auto* t = face.GetComponentInChildren<engine::Text>(true)) t->SetText(text);
}

}  // namespace Cordane
