#pragma once
// Something the canvas draws: an image or a text. Its colour is the designer's; the tint is the
// run-time multiplier that buttons use for their pressed and disabled looks. Only graphics with
// `RaycastTarget` take touches.
#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RectTransform;
class UiDrawList;
struct UiElementEntry;

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    virtual void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    Color Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // Its object's rectangle (added when missing).
    RectTransform& Rect();

    // Appends this graphic's triangles, placed and faded as `entry` says.
    virtual void Populate(UiDrawList& list, const UiElementEntry& entry) const = 0;
    // Whether a point of its own space (origin at the pivot) takes a touch.
    virtual bool HitTest(glm::vec2 localPoint, const UiRect& rect) const { return rect.Contains(localPoint); }

protected:
    void Awake() override;
    // The colour to draw with: colour x tint x the opacity of the groups above.
    Color DrawColor(const UiElementEntry& entry) const;

private:
    Color color_ = colors::kWhite;
    Color tint_ = colors::kWhite;
    bool raycastTarget_ = true;
};

}  // namespace engine
