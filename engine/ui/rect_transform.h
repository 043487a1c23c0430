#pragma once
// The screen rectangle of an interface element, placed in its parent's rectangle by anchors, a
// pivot, an anchored position and a size, then scaled and turned about the pivot. Every element
// under a canvas carries one; an object without one passes its parent's rectangle through.
//
// Values are computed on every read from the parent chain, so they are never stale; the canvas's
// layout pass walks the tree for drawing and hit testing whenever a rectangle, the tree or the
// screen changed.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Canvas;

// 2D affine transforms as 3x3 matrices (column vectors).
glm::mat3 Affine2D(glm::vec2 translation, float rotationDegrees, glm::vec2 scale);
glm::vec2 ApplyAffine(const glm::mat3& m, glm::vec2 p);

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(glm::vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v) { Set(pivot_, v); }
    // The pivot's offset from the anchors' reference point (the point of the anchor rectangle at
    // the pivot's fractions).
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 v) { Set(anchoredPosition_, v); }
    // The size beyond the anchor rectangle: the whole size when both anchors are one point.
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v) { Set(sizeDelta_, v); }
    glm::vec2 Scale() const { return scale_; }
    void SetScale(glm::vec2 v) { Set(scale_, v); }
    // Degrees about the screen normal, counter-clockwise.
    float RotationZ() const { return rotationZ_; }
    void SetRotationZ(float degrees) { Set(rotationZ_, degrees); }

    // Fills the parent: anchors at its corners, no offsets.
    void Stretch();
    // Anchors and pivot at one point of the parent (fractions), with this size and offset.
    void Place(glm::vec2 anchorAndPivot, glm::vec2 anchoredPosition, glm::vec2 size);

    // The actual size, anchors included.
    glm::vec2 Size() const;
    // Sets the size delta so that Size() becomes `size` under the current anchors.
    void SetSize(glm::vec2 size);
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }
    // The rectangle in this element's own space (origin at the pivot, before scale and rotation).
    UiRect Rect() const;
    // Own space to canvas space.
    glm::mat3 LocalToCanvas() const;
    glm::mat3 CanvasToLocal() const;
    // The pivot in canvas space; setting it moves the anchored position.
    glm::vec2 CanvasPosition() const;
    void SetCanvasPosition(glm::vec2 p);
    // True when the canvas point falls inside this rectangle (rotation and scale included).
    bool ContainsCanvasPoint(glm::vec2 p) const;

    // The rectangle of the parent element (or of the canvas); empty at the top of a tree.
    RectTransform* ParentRect() const;
    // The canvas this element is drawn on: the nearest Canvas up the parent chain.
    Canvas* GetCanvas() const;
    // Active in the hierarchy and under a canvas.
    bool VisibleInHierarchy() const;

    // The layout step behind Rect() and the local matrix, from the parent's own-space rectangle.
    struct Placement {
        UiRect rect;        // own space
        glm::mat3 local;    // own space to the parent's own space
    };
    Placement PlaceIn(const UiRect& parentRect) const;

private:
    // Every change is counted for the canvas's layout (an unchanged value is not a change).
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 scale_{1.0f};
    float rotationZ_ = 0.0f;
};

// The own-space rectangle that `object`'s children are placed in: its RectTransform's rect, or the
// nearest ancestor's when it has none.
UiRect ContainerRect(const GameObject& object);

}  // namespace engine
