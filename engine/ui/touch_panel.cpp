#include "engine/ui/touch_panel.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void TouchPanel::Awake() {
    Graphic::Awake();
    Rect().Stretch();
    SetColor(colors::kClear);
}

void TouchPanel::OnPointerDown(const PointerEventData& e) {
    pressed_ = true;
    position_ = e.position;
    onDown_.Invoke(e.position);
}

void TouchPanel::OnDrag(const PointerEventData& e) {
    position_ = e.position;
    onMove_.Invoke(e.position, e.delta);
}

void TouchPanel::OnPointerUp(const PointerEventData& e) {
    // The panel takes its own drags, so this is always the end of its touch.
    pressed_ = false;
    position_ = e.position;
    onUp_.Invoke(e.position);
}

}  // namespace engine
