/*
 * Swaps the sprite on an image that is looked up once and then remembered; if the handle goes
 * empty, the next call looks again.
 */
#include "game/power/hand_image.h"

#include "engine/core/game_object.h"

engine::Image* HandImage::Image() {
    if (!image_) image_ = GetGameObject().GetComponent<engine::Image>();
    return image_.Get();
}

void HandImage::SetType(HandImageType type) {
    const auto index = static_cast<std::size_t>(type);
    engine::Image* image = Image();
    // A negative type becomes a huge index in the cast, so this one test covers both ends of the
    // range.
    if (!image || index >= sprites.size()) return;
    image->SetSprite(sprites[index]);
}
