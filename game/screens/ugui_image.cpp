/*
 * Gives kit code access to the engine image on the same object and skips writes that would change
 * nothing.
 */
#include "game/screens/ugui_image.h"

#include "engine/core/game_object.h"

namespace QuillonUtilities {

// The found or added image is kept for later calls, so it must stay on the object.
engine::Image& UGUIImage::GetImage() {
    if (!image) {
        image = GetGameObject().GetComponent<engine::Image>();
        if (!image) image = &GetGameObject().AddComponent<engine::Image>();
    }
    return *image;
}

void UGUIImage::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    // Compares the pointers, so another sprite object with equal content is still set.
    if (GetImage().GetSprite() == sprite) return;
    GetImage().SetSprite(std::move(sprite));
}

engine::Color UGUIImage::GetColor() const { return const_cast<UGUIImage*>(this)->GetImage().GetColor(); }

void UGUIImage::SetColor(const engine::Color& color) {
    if (GetImage().GetColor() == color) return;
    GetImage().SetColor(color);
}

}  // namespace QuillonUtilities
