/*
 * Applies a kit part's visibility, touch, sprite, colour and fill to the engine image on its
 * object, and does nothing where there is no image. Hiding leaves the object active, so its
 * running tweens are not stopped by it.
 */
#include "game/screens/image_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Cordane {

void ImageParts::Awake() {
    GetImage();
    uGUIParts::Awake();
}

engine::Image* ImageParts::GetImage() {
    // A null result is looked up again next time, so an image added after Awake is still found.
    if (!image) image = GetGameObject().GetComponent<engine::Image>();
    return image;
}

void ImageParts::Show() {
    if (engine::Image* i = GetImage()) i->SetEnabled(true);
}

void ImageParts::Hide() {
    if (engine::Image* i = GetImage()) i->SetEnabled(false);
}

void ImageParts::UpdateRaycastTarget(bool on) {
    if (engine::Image* i = GetImage()) i->SetRaycastTarget(on);
}

void ImageParts::ChangeImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = GetImage()) i->SetSprite(std::move(sprite));
}

void ImageParts::ChangeColor(const engine::Color& color) {
    if (engine::Image* i = GetImage()) i->SetColor(color);
}

void ImageParts::ChangeColor(const engine::Color& start, const engine::Color& end, float duration, Action onFinish) {
    startColor = start;
    endColor = end;
    engine::Handle<ImageParts> self(this);
    // The colour tween has its own handle, so it neither stops nor is stopped by the base part's
    // tweens.
    Restart(imageColorCor, CurveTween(SafeDuration(duration), &imageColorCurve, [self, start, end](float v) {
        if (self) self->ChangeColor(start + (end - start) * v);
    }, std::move(onFinish)));
}

void ImageParts::SetFillAmount(float amount) {
    if (engine::Image* i = GetImage()) i->SetFillAmount(amount);
}

}  // namespace Cordane
