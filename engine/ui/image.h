#pragma once
// A sprite or a plain colour filling its rectangle: whole, nine-sliced (corners kept, edges and
// middle stretched) or filled part-way (horizontally from one side, or radially around the middle).
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Radial360 };
    // Horizontal: Left, Right. Radial: where the fill starts (Bottom, Right, Top, Left).
    enum class FillOrigin { Left, Right, Bottom, Top };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    // Layout units per sprite pixel for nine-slice borders.
    float BorderScale() const { return borderScale_; }
    void SetBorderScale(float s) { borderScale_ = s; }

    void Populate(UiDrawList& list, const UiElementEntry& entry) const override;

private:
    void AddSimple(UiDrawList& list, const UiElementEntry& entry, const Color& color) const;
    void AddSliced(UiDrawList& list, const UiElementEntry& entry, const Color& color) const;
    void AddHorizontalFill(UiDrawList& list, const UiElementEntry& entry, const Color& color) const;
    void AddRadialFill(UiDrawList& list, const UiElementEntry& entry, const Color& color) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    float borderScale_ = 1.0f;
};

}  // namespace engine
