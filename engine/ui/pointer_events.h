#pragma once
// Pointer events of interface elements. A component takes an event by deriving from its handler;
// the event goes to the first object, from the touched graphic up through its parents, that has a
// handler for it. Only the topmost graphic under the finger is touched: what lies below never
// hears of the touch.
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0};       // screen pixels from the lower left corner, y up
    glm::vec2 pressPosition{0};  // where the touch began
    glm::vec2 delta{0};          // movement since the last event, screen pixels
    GameObject* pressed = nullptr;  // the object that took the touch's press
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A press and release on the same element, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// A drag begins once the finger has moved past the drag threshold; the element that took the
// press then gets its pointer up at once and no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
