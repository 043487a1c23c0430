#pragma once
// A horizontal scroll view: dragging moves its content sideways inside the viewport, which clips
// it; the content never leaves the viewport's edges, and keeps gliding after a flick, slowing
// down. The object needs a graphic that takes touches (the viewport's backdrop); buttons in the
// content keep their clicks until the finger moves past the drag threshold.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollView : public Component, public DragHandler, public PointerDownHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The clipping rectangle; the view's own rectangle when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // Fraction of the velocity left after one second of gliding.
    void SetDecelerationRate(float rate) { deceleration_ = rate; }
    float Velocity() const { return velocity_; }

    // 0 with the content's left edge at the viewport's, 1 with its right edge at the viewport's.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The content's left and right edges and the viewport's, in viewport units.
    struct Edges {
        float contentLeft, contentRight, viewLeft, viewRight;
    };
    bool GetEdges(Edges& out) const;
    void MoveContent(float dx);
    void Clamp();
    float UnitsPerPixel() const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float velocity_ = 0;  // viewport units per second
    bool dragging_ = false;
    double lastDragTime_ = 0;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
