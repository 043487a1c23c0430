/*
 * Implements alpha changes through the colour calls, a remembered default alpha, and a cached
 * screen rectangle.
 */
#include "game/screens/ui_parts.h"

#include "engine/core/game_object.h"

namespace QuillonUtilities {

void UIParts::SetAlpha(float alpha) {
    tempColor = GetColor();
    if (tempColor.a == alpha) return;
    tempColor.a = alpha;
    SetColor(tempColor);
}

float UIParts::DefaultAlpha() {
    if (!isSetDefaultAlpha) {
        // Whatever alpha the part has at the first call becomes its default, so ask before fading
        // it.
        defaultAlpha = Alpha();
        isSetDefaultAlpha = true;
    }
    return defaultAlpha;
}

engine::RectTransform& UGUIParts::GetRectTransform() {
    if (!rectTransform) {
        rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
        if (!rectTransform) rectTransform = &GetGameObject().AddComponent<engine::RectTransform>();
    }
    return *rectTransform;
}

}  // namespace QuillonUtilities
