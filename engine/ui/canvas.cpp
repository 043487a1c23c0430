/*
 * Flattens the object tree under a canvas into a list of placed graphics, then replays that list
 * into a draw list. Layout() compares the scene's change counters and the screen with those of the
 * last pass and, when something differs, walks the tree with Visit(), which hands opacity, input
 * flags and clip down from parent to child. Populate() walks only the recorded entries, so
 * placement, opacity and clipping are those of the last Layout().
 */
#include "engine/core/component_cast.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

bool SameScreen(const UiScreen& a, const UiScreen& b) {
    return a.pixels == b.pixels && a.pixelDensity == b.pixelDensity && a.safeArea.min == b.safeArea.min && a.safeArea.size == b.safeArea.size;
}

}  // namespace

// What a parent hands down to its children. It is passed by value, so a group or mask in one
// branch does not affect its siblings.
struct Canvas::Walk {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    UiRect clip;
};

void Canvas::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

UiScreen Canvas::Screen() const {
    if (auto* ui = GetScene().GetSystem<UiSystem>()) return ui->Screen();
    return UiScreen{};
}

float Canvas::ScaleFactor() const {
    const glm::vec2 px = Screen().pixels;
    // A zero or negative side has no usable logarithm, so the scale falls back to 1, which callers
    // can still divide by.
    if (px.x <= 0 || px.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1.0f;
    const float logW = std::log2(px.x / reference_.x);
    const float logH = std::log2(px.y / reference_.y);
    // The blend is a weighted geometric mean: ratios of 2 and 0.5 with a match of 0.5 have logs 1
    // and -1, which meet at 0 and give a scale of 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * std::clamp(match_, 0.0f, 1.0f));
}

glm::vec2 Canvas::Size() const { return Screen().pixels / ScaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const { return pixel / ScaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(glm::vec2 point) const { return point * ScaleFactor(); }

UiRect Canvas::SafeArea() const {
    const UiRect px = Screen().SafeAreaOrScreen();
    return UiRect{ScreenToCanvas(px.min), px.size / ScaleFactor()};
}

void Canvas::Layout() {
    const Scene& scene = GetScene();
    const UiScreen screen = Screen();
    if (laidOut_ && structureAt_ == scene.StructureChanges() && layoutAt_ == scene.LayoutChanges() && SameScreen(screenAt_, screen)) return;
    laidOut_ = true;
    structureAt_ = scene.StructureChanges();
    layoutAt_ = scene.LayoutChanges();
    screenAt_ = screen;
    // Cleared before the active check, so an inactive or disabled canvas is left with no entries
    // instead of the old ones.
    entries_.clear();
    if (!GetGameObject().ActiveInHierarchy() || !Enabled()) return;
    scaleFactor_ = ScaleFactor() * Screen().pixelDensity;
    Walk walk;
    Visit(GetGameObject(), glm::mat3(1.0f), UiRect{{0, 0}, Size()}, walk);
}

// The order matters: the object fits itself before it is placed, and arranges its children before
// they are visited, so each placement reads sizes that are already settled for this pass. An
// inactive object drops its whole subtree.
void Canvas::Visit(GameObject& object, const glm::mat3& parentToCanvas, const UiRect& parentRect, Walk walk) {
    if (!object.ActiveSelf()) return;
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* layout = ComponentCast<UiLayoutController>(c.get())) layout->FitSelf();
    }
    glm::mat3 toCanvas = parentToCanvas;
    UiRect rect = parentRect;
    // The canvas's own object keeps the full canvas rectangle. An object without a RectTransform
    // takes over its parent's rectangle and transform unchanged.
    if (&object != &GetGameObject()) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            const RectTransform::Placement p = rt->PlaceIn(parentRect);
            toCanvas = parentToCanvas * p.local;
            rect = p.rect;
        }
    }
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, while an input flag once turned
        // off stays off further down.
        walk.alpha *= group->Alpha();
        walk.blocksRaycasts = walk.blocksRaycasts && group->BlocksRaycasts();
        walk.interactable = walk.interactable && group->Interactable();
    }
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* layout = ComponentCast<UiLayoutController>(c.get())) layout->ArrangeChildren(rect);
    }
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* g = ComponentCast<Graphic>(c.get())) {
            // The first column's length is the scale along x whatever the rotation: an object
            // enlarged twice on a canvas of 3 pixels per unit records 6.
            const float pixelScale = scaleFactor_ * glm::length(glm::vec2(toCanvas[0]));
            entries_.push_back(UiElementEntry{g, toCanvas, rect, walk.alpha, pixelScale, walk.blocksRaycasts, walk.interactable, walk.clipped, walk.clip});
        }
    }
    // Handled after this object's own graphics are recorded, so a mask clips its descendants but
    // not the graphic beside it. Nested masks narrow the clip to their overlap.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        // The mask's bounds in canvas space (exact unless the viewport is rotated).
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (glm::vec2 corner : {rect.min, rect.Max(), glm::vec2(rect.min.x, rect.Max().y), glm::vec2(rect.Max().x, rect.min.y)}) {
            const glm::vec2 p = ApplyAffine(toCanvas, corner);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const UiRect bounds{lo, hi - lo};
        walk.clip = walk.clipped ? walk.clip.Intersect(bounds) : bounds;
        walk.clipped = true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.GetComponent<Canvas>()) continue;  // a nested canvas draws on its own
        Visit(child, toCanvas, rect, walk);
    }
}

void Canvas::Populate(UiDrawList& list) const {
    for (const UiElementEntry& e : entries_) {
        if (e.alpha <= 0.0f || !e.graphic->IsAlive()) continue;
        list.SetClip(e.clipped, e.clip);
        e.graphic->Populate(list, e);
    }
    // Clipping is switched off again so the last entry's mask does not cut whatever is appended
    // next.
    list.SetClip(false, {});
}

// The climb stops at the nearest canvas, after checking the group on that canvas's own object.
// Groups above a nested canvas therefore do not count, just as its layout starts with a fresh
// Walk.
bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->Interactable()) return false;
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

}  // namespace engine
