#pragma once
// Fits its rectangle to the screen's safe area, so the elements under it keep clear of notches
// and rounded corners. Place it directly under the canvas.
#include "engine/core/component.h"
#include "engine/ui/layout_controller.h"

namespace engine {

class SafeArea : public Component, public UiLayoutController {
public:
    void FitSelf() override;
    void ArrangeChildren(const UiRect&) override {}
};

}  // namespace engine
