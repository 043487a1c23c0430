/*
 * Shows and hides a backdrop and a content group with two separate fades. Awake and Setup both
 * apply activeOnAwake, since a panel built in code gets its fields only after waking. Activate
 * switches the objects on before starting the fades; Deactivate fades first and switches off
 * afterwards, and both cancel earlier routines, so an old hide cannot switch off a panel just
 * shown.
 */
#include "game/screens/panel.h"

#include <utility>

#include "engine/core/game_object.h"

namespace QuillonUtilities {

void Panel::Awake() {
    ApplyActiveOnAwake();
    SetAnimation();
}

void Panel::Setup(UGUIImage* backdrop, engine::CanvasGroup* content, bool active) {
    image = backdrop;
    container = content;
    activeOnAwake = active;
    ApplyActiveOnAwake();
}

void Panel::ApplyActiveOnAwake() {
    if (image) image->GetGameObject().SetActive(activeOnAwake);
    if (container) container->GetGameObject().SetActive(activeOnAwake);
}

void Panel::SetAnimation() {
    showAnimation = UIAnimationUtil::DefaultShowAnimation();
    hideAnimation = UIAnimationUtil::DefaultHideAnimation();
}

void Panel::Activate() {
    StopAllRoutines();
    if (container) container->GetGameObject().SetActive(true);
    if (image) {
        image->GetGameObject().SetActive(true);
        StartRoutine(showAnimation.GetAnimation(*image, showAnimationTime));
    }
    StartRoutine(showAnimation.GetAnimation(*this, showAnimationTime));
}

engine::Routine Panel::HideThenDeactivate(UIParts& part, engine::GameObject& object, float duration) {
    // Held as a handle because the object may be destroyed during the fade; it then reads as null
    // and is left alone.
    engine::Handle<engine::GameObject> target(&object);
    engine::Routine hide = hideAnimation.GetAnimation(part, duration);
    co_await std::move(hide);
    if (target) target->SetActive(false);
}

void Panel::Deactivate() {
    StopAllRoutines();
    if (image) StartRoutine(HideThenDeactivate(*image, image->GetGameObject(), hideAnimationTime));
    // Passing the panel itself fades the content, as SetAlpha forwards to the container.
    if (container) StartRoutine(HideThenDeactivate(*this, container->GetGameObject(), hideAnimationTime));
}

engine::Color Panel::GetColor() const { return image ? image->GetColor() : engine::colors::kWhite; }

void Panel::SetColor(const engine::Color& color) {
    if (image) image->SetColor(color);
}

float Panel::Alpha() const { return container ? container->Alpha() : 1.0f; }

void Panel::SetAlpha(float alpha) {
    if (container && container->Alpha() != alpha) container->SetAlpha(alpha);
}

}  // namespace QuillonUtilities
