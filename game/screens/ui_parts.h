#pragma once
// The utility kit's interface parts: colour- and opacity-aware components over the engine's 2D
// elements. Writes go through only when the value differs, so a part set every frame to the same
// value costs nothing and fires nothing.
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "game/feedback/pool_component.h"

namespace QuillonUtilities {

class UIParts : public PoolComponent {
public:
    virtual engine::Color GetColor() const = 0;
    virtual void SetColor(const engine::Color& color) = 0;
    virtual float Alpha() const { return GetColor().a; }
    // Sets the colour's alpha, only when it differs.
    virtual void SetAlpha(float alpha);
    // The alpha read the first time this is asked, kept from then on: the opacity show animations
    // go up to and hide animations start from.
    float DefaultAlpha();

protected:
    engine::Color tempColor{1.0f};
    bool isSetDefaultAlpha = false;
    float defaultAlpha = 1.0f;
};

class UGUIParts : public UIParts {
public:
    // Its screen rectangle, taken on first use (added when missing).
    engine::RectTransform& GetRectTransform();

private:
    engine::RectTransform* rectTransform = nullptr;
};

}  // namespace QuillonUtilities
