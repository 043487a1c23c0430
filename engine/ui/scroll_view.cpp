/*
 * Measures the content's horizontal edges in viewport space and shifts its anchored position to
 * follow a drag, a glide or a requested fraction. Dragging and gliding both move the content first
 * and then let Clamp pull it back, comparing the position before and after to decide whether to
 * raise the event. OnDrag leaves a velocity behind, which LateUpdate spends once dragging_ is
 * cleared.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScrollView::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    // A viewport set before this point does the clipping itself; one set later leaves the mask
    // added here in place.
    if (!viewport_ && !GetGameObject().GetComponent<RectMask>()) GetGameObject().AddComponent<RectMask>();
}

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

float ScrollView::UnitsPerPixel() const {
    RectTransform* v = Viewport();
    Canvas* c = v ? v->GetCanvas() : nullptr;
    const float scale = c ? c->ScaleFactor() : 1.0f;
    // The first column's length is the horizontal scale up to the canvas, whatever the rotation.
    // With a canvas scale of 2 and a local scale of 1, one pixel is 0.5 units.
    const float local = v ? glm::length(glm::vec2(v->LocalToCanvas()[0])) : 1.0f;
    return 1.0f / std::max(scale * local, 1e-6f);
}

bool ScrollView::GetEdges(Edges& out) const {
    RectTransform* content = content_.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return false;
    const glm::mat3 toView = view->CanvasToLocal() * content->LocalToCanvas();
    const UiRect cr = content->Rect();
    // Two opposite corners give the true extent while the content is not turned against the
    // viewport; min and max below cover a mirrored one.
    const float a = ApplyAffine(toView, cr.min).x, b = ApplyAffine(toView, cr.Max()).x;
    const UiRect vr = view->Rect();
    out = {std::min(a, b), std::max(a, b), vr.min.x, vr.Max().x};
    return true;
}

void ScrollView::MoveContent(float dx) {
    RectTransform* content = content_.Get();
    if (!content || dx == 0.0f) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2(dx, 0));
}

void ScrollView::Clamp() {
    Edges e{};
    if (!GetEdges(e)) return;
    float dx = 0;
    // Content that fits is held at the left edge. Wider content moves only to close a gap: edges
    // -150 to 50 in a view from 0 to 100 give dx = 50.
    if (e.contentRight - e.contentLeft <= e.viewRight - e.viewLeft) dx = e.viewLeft - e.contentLeft;
    else if (e.contentLeft > e.viewLeft) dx = e.viewLeft - e.contentLeft;
    else if (e.contentRight < e.viewRight) dx = e.viewRight - e.contentRight;
    if (dx != 0.0f) {
        MoveContent(dx);
        velocity_ = 0;
    }
}

float ScrollView::HorizontalNormalizedPosition() const {
    Edges e{};
    if (!GetEdges(e)) return 0;
    const float range = (e.contentRight - e.contentLeft) - (e.viewRight - e.viewLeft);
    if (range <= 0) return 0;
    // Content 300 wide in a view of 100 has a range of 200, so a left edge 50 units outside the
    // view reads 0.25.
    return std::clamp((e.viewLeft - e.contentLeft) / range, 0.0f, 1.0f);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    Edges e{};
    if (!GetEdges(e)) return;
    const float range = std::max(0.0f, (e.contentRight - e.contentLeft) - (e.viewRight - e.viewLeft));
    const float wantLeft = e.viewLeft - std::clamp(value, 0.0f, 1.0f) * range;
    MoveContent(wantLeft - e.contentLeft);
    velocity_ = 0;
    // Raised even when the position did not change, unlike in OnDrag and LateUpdate.
    onValueChanged_.Invoke(HorizontalNormalizedPosition());
}

void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = 0; }

void ScrollView::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
    lastDragTime_ = Time().unscaledTime;
}

void ScrollView::OnDrag(const PointerEventData& e) {
    const float dx = e.delta.x * UnitsPerPixel();
    const float before = HorizontalNormalizedPosition();
    MoveContent(dx);
    Clamp();
    const double now = Time().unscaledTime;
    // The lower bound keeps two drag events close together in time from producing a huge velocity.
    const double dt = std::max(now - lastDragTime_, FrameTime::kFrameSeconds);
    velocity_ = static_cast<float>(dx / dt);
    lastDragTime_ = now;
    if (HorizontalNormalizedPosition() != before) onValueChanged_.Invoke(HorizontalNormalizedPosition());
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia_) velocity_ = 0;
    // A finger that rested before lifting leaves no flick.
    if (Time().unscaledTime - lastDragTime_ > 0.1) velocity_ = 0;
}

void ScrollView::LateUpdate() {
    if (dragging_ || velocity_ == 0.0f) return;
    const float dt = Time().unscaledDeltaTime;
    const float before = HorizontalNormalizedPosition();
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a speed
    // of 1000 falls to 135 after one second. The cut below 1 ends the glide, which decay alone
    // would only approach.
    velocity_ *= std::pow(deceleration_, dt);
    if (std::fabs(velocity_) < 1.0f) velocity_ = 0;
    Clamp();
    if (HorizontalNormalizedPosition() != before) onValueChanged_.Invoke(HorizontalNormalizedPosition());
}

}  // namespace engine
