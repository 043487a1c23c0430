#pragma once
// A button: a click (press and release on it, no drag) raises onClick when it is interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<>& OnClick() { return onClick_; }
    void OnPointerClick(const PointerEventData& e) override;
    // Raises onClick as a click would (scripted presses).
    void Press();

private:
    UiEvent<> onClick_;
};

}  // namespace engine
