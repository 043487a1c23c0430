/*
 * Ensures a graphic has a rectangle from Awake on, and works out its drawing colour.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() { Rect(); }

RectTransform& Graphic::Rect() {
    if (auto* r = GetGameObject().GetComponent<RectTransform>()) return *r;
    return GetGameObject().AddComponent<RectTransform>();
}

Color Graphic::DrawColor(const UiElementEntry& entry) const {
    Color c = color_ * tint_;
    // The fade touches alpha alone; the colour channels are not premultiplied.
    c.a *= entry.alpha;
    return c;
}

}  // namespace engine
