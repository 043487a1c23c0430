#pragma once
// An invisible element that fills its canvas and takes every touch nothing above it took: the
// lowest receiver, on which the game's drag gestures start. A touch that a button took never
// reaches it, so pressing a button never also starts a drag.
//
// Put it on the lowest canvas (or first under a canvas). Its events report screen pixels.
#include <glm/vec2.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class TouchPanel : public Graphic, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    UiEvent<glm::vec2>& OnDown() { return onDown_; }
    // Position and movement since the last event.
    UiEvent<glm::vec2, glm::vec2>& OnMove() { return onMove_; }
    UiEvent<glm::vec2>& OnUp() { return onUp_; }
    bool IsPressed() const { return pressed_; }
    glm::vec2 Position() const { return position_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    void Populate(UiDrawList&, const UiElementEntry&) const override {}

protected:
    void Awake() override;

private:
    UiEvent<glm::vec2> onDown_;
    UiEvent<glm::vec2, glm::vec2> onMove_;
    UiEvent<glm::vec2> onUp_;
    bool pressed_ = false;
    glm::vec2 position_{0};
};

}  // namespace engine
