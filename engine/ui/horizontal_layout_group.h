#pragma once
// Places its active children side by side, left to right in child order, with padding and
// spacing; each child keeps its width (or all share the width, with `controlChildWidth`), and is
// placed vertically by the child alignment's row (or stretched to the height, with
// `controlChildHeight`).
#include "engine/core/component.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/ui_types.h"

namespace engine {

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Component, public UiLayoutController {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = s;
        Changed();
    }
    const UiPadding& Padding() const { return padding_; }
    void SetPadding(const UiPadding& p) {
        padding_ = p;
        Changed();
    }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) {
        alignment_ = a;
        Changed();
    }
    void SetControlChildSize(bool width, bool height) {
        controlWidth_ = width;
        controlHeight_ = height;
        Changed();
    }
    // Sizes its own rectangle's width to PreferredWidth() (the content of a scroll view).
    void SetFitWidth(bool fit) {
        fitWidth_ = fit;
        Changed();
    }

    // The width its children need: padding, children and spacing.
    float PreferredWidth() const;
    void FitSelf() override;
    void ArrangeChildren(const UiRect& ownRect) override;

private:
    void Changed();  // counted for the canvas's layout

    float spacing_ = 0;
    UiPadding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool fitWidth_ = false;
};

}  // namespace engine
