/*
 * Lays children out in a row by rewriting their anchors, sizes and positions. FitSelf may first
 * set the group's own width from PreferredWidth; ArrangeChildren then works from the resulting
 * rectangle. Both use the same filtered child list, so measuring and placing agree on who takes
 * part.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject& o) {
    std::vector<RectTransform*> out;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject& c = o.Child(i);
        // Skipped children take no spacing either.
        if (!c.ActiveSelf()) continue;
        if (auto* r = c.GetComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

}  // namespace

// Children 100 and 50 wide with spacing 10 and side padding 5 need 5 + 5 + 100 + 10 + 50 = 170.
// The size delta equals the width only while a child's left and right anchors coincide, as
// ArrangeChildren leaves them.
float HorizontalLayoutGroup::PreferredWidth() const {
    const auto children = LaidOutChildren(GetGameObject());
    float w = padding_.left + padding_.right;
    for (std::size_t i = 0; i < children.size(); ++i) {
        w += children[i]->SizeDelta().x * children[i]->Scale().x;
        if (i > 0) w += spacing_;
    }
    return w;
}

void HorizontalLayoutGroup::Changed() { GetScene().CountLayoutChange(); }

void HorizontalLayoutGroup::FitSelf() {
    if (!fitWidth_) return;
    if (auto* r = GetGameObject().GetComponent<RectTransform>()) r->SetWidth(PreferredWidth());
}

void HorizontalLayoutGroup::ArrangeChildren(const UiRect& own) {
    const auto children = LaidOutChildren(GetGameObject());
    // Also keeps the division by the child count below from dividing by zero.
    if (children.empty()) return;
    const float innerW = own.size.x - padding_.left - padding_.right;
    const float innerH = own.size.y - padding_.top - padding_.bottom;
    const float n = static_cast<float>(children.size());
    // An inner width of 320 with three children and spacing 10 gives (320 - 20) / 3 = 100 each.
    const float sharedW = (innerW - spacing_ * (n - 1)) / n;

    // Children are placed by their lower left corner, measured from the group's lower left.
    std::vector<float> widths;
    float total = spacing_ * (n - 1);
    for (RectTransform* c : children) {
        const float w = controlWidth_ ? sharedW : c->SizeDelta().x;
        widths.push_back(w);
        total += w * c->Scale().x;
    }
    float x = padding_.left;
    switch (AnchorColumn(alignment_)) {
        case 1: x += (innerW - total) * 0.5f; break;
        // When the children are wider than the inner space, the start moves left past the padding.
        case 2: x += innerW - total; break;
        default: break;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        const float h = controlHeight_ ? innerH : c->SizeDelta().y;
        float y = padding_.bottom;
        switch (AnchorRow(alignment_)) {
            // Row 0 is the top; y points up, so the child's scaled height comes off the upper
            // edge.
            case 0: y = padding_.bottom + innerH - h * c->Scale().y; break;
            case 1: y = padding_.bottom + (innerH - h * c->Scale().y) * 0.5f; break;
            default: break;
        }
        // Anchored at the parent's lower left, so the rectangle's own anchors no longer matter.
        c->SetAnchors({0, 0}, {0, 0});
        // With both anchors at one point the size delta is the size itself.
        c->SetSizeDelta({widths[i], h});
        // The anchored position places the pivot, not the corner: a width of 100 at scale 2 with
        // pivot 0.5 needs 100 added to x.
        const glm::vec2 pivotOffset = c->Pivot() * glm::vec2(widths[i], h) * c->Scale();
        c->SetAnchoredPosition(glm::vec2(x, y) + pivotOffset);
        x += widths[i] * c->Scale().x + spacing_;
    }
}

}  // namespace engine
