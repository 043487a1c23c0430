/*
 * Computes where a rectangle lies from its anchors, pivot, size delta, position, rotation and
 * scale. PlaceIn does this for one level; Rect and LocalToCanvas apply it up the parents, ending
 * at the canvas. Results are worked out anew on each call, so they follow changes at once but cost
 * more the deeper the object sits. Canvas-space setters and hit tests go through the inverse
 * matrices.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

// Scales first, then rotates, then translates; glm matrices are indexed by column.
glm::mat3 Affine2D(glm::vec2 t, float rotationDegrees, glm::vec2 s) {
    const float r = glm::radians(rotationDegrees);
    const float c = std::cos(r), sn = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0);
    m[2] = glm::vec3(t.x, t.y, 1);
    return m;
}

glm::vec2 ApplyAffine(const glm::mat3& m, glm::vec2 p) {
    glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

void RectTransform::Changed() { GetScene().CountLayoutChange(); }

// Pivot, rotation and scale are left as they are.
void RectTransform::Stretch() {
    Set(anchorMin_, glm::vec2(0, 0));
    Set(anchorMax_, glm::vec2(1, 1));
    Set(anchoredPosition_, glm::vec2(0, 0));
    Set(sizeDelta_, glm::vec2(0, 0));
}

// With (1, 1) the rectangle's upper right corner is tied to the parent's upper right corner.
void RectTransform::Place(glm::vec2 anchorAndPivot, glm::vec2 anchoredPosition, glm::vec2 size) {
    Set(anchorMin_, anchorAndPivot);
    Set(anchorMax_, anchorAndPivot);
    Set(pivot_, anchorAndPivot);
    Set(anchoredPosition_, anchoredPosition);
    Set(sizeDelta_, size);
}

// In a parent 200 wide starting at 0, anchors 0 and 1, size delta -20 and pivot 0.5 give a width
// of 180, a reference point at 100 and a local rectangle from -90 to 90.
RectTransform::Placement RectTransform::PlaceIn(const UiRect& parent) const {
    const glm::vec2 aMin = parent.min + anchorMin_ * parent.size;
    const glm::vec2 aMax = parent.min + anchorMax_ * parent.size;
    const glm::vec2 size = (aMax - aMin) + sizeDelta_;
    const glm::vec2 reference = aMin + (aMax - aMin) * pivot_;
    Placement p;
    // The origin is the pivot, so rotation and scale turn around it; the rectangle itself stays
    // unscaled.
    p.rect = UiRect{-pivot_ * size, size};
    p.local = Affine2D(reference + anchoredPosition_, rotationZ_, scale_);
    return p;
}

RectTransform* RectTransform::ParentRect() const {
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (auto* r = o->GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

bool RectTransform::VisibleInHierarchy() const {
    Canvas* c = GetCanvas();
    return GetGameObject().ActiveInHierarchy() && c && c->Enabled();
}

// Starts at the object itself and looks through objects without a rectangle. With none up to the
// root, the result is an empty rectangle at the origin.
UiRect ContainerRect(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (auto* r = o->GetComponent<RectTransform>()) return r->Rect();
    }
    return UiRect{};
}

UiRect RectTransform::Rect() const {
    // A canvas sizes its own rectangle; anything else is placed in its parent's.
    if (auto* c = GetGameObject().GetComponent<Canvas>()) return UiRect{{0, 0}, c->Size()};
    const GameObject* parent = GetGameObject().Parent();
    // ContainerRect calls Rect on the ancestor it finds, so this recurses upwards until a canvas
    // or the root.
    return PlaceIn(parent ? ContainerRect(*parent) : UiRect{}).rect;
}

glm::vec2 RectTransform::Size() const { return Rect().size; }

// Adding the difference works with any anchors: width 180 with delta -20, set to 100, gives delta
// -100, and 200 - 100 = 100.
void RectTransform::SetSize(glm::vec2 size) { Set(sizeDelta_, sizeDelta_ + (size - Size())); }

glm::mat3 RectTransform::LocalToCanvas() const {
    glm::mat3 m(1.0f);
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) break;  // the canvas's own space is canvas space
        if (auto* r = o->GetComponent<RectTransform>()) {
            const GameObject* parent = o->Parent();
            // Parents multiply on the left, so a point passes through the innermost placement
            // first.
            m = r->PlaceIn(parent ? ContainerRect(*parent) : UiRect{}).local * m;
        }
    }
    return m;
}

// Needs non-zero scales along the way up, as a flattened matrix has no inverse.
glm::mat3 RectTransform::CanvasToLocal() const { return glm::inverse(LocalToCanvas()); }

glm::vec2 RectTransform::CanvasPosition() const { return ApplyAffine(LocalToCanvas(), {0, 0}); }

void RectTransform::SetCanvasPosition(glm::vec2 p) {
    // Move by the difference, seen in the parent's space.
    glm::mat3 parentToCanvas(1.0f);
    if (RectTransform* parent = ParentRect()) parentToCanvas = parent->LocalToCanvas();
    const glm::mat3 inv = glm::inverse(parentToCanvas);
    const glm::vec2 now = ApplyAffine(inv, CanvasPosition());
    const glm::vec2 want = ApplyAffine(inv, p);
    // Using a difference cancels the anchors' reference point. Under a parent scaled by 2, a move
    // of 10 on the canvas changes the position by 5.
    Set(anchoredPosition_, anchoredPosition_ + (want - now));
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 p) const {
    // Testing in local space handles rotated and scaled rectangles exactly.
    return Rect().Contains(ApplyAffine(CanvasToLocal(), p));
}

}  // namespace engine
