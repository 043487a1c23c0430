#pragma once
// The base of pressable elements (button, check box, drop-down, text field): an interactable
// flag, the tints of its target graphic for the normal, highlighted, pressed and disabled states,
// and the state tracking from pointer events. An element that is not interactable (itself, or
// through an opacity group above it) still takes touches, so nothing below it is pressed, but it
// does not react to them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1.0f;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerEnterHandler, public PointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and allowed by the opacity groups above.
    bool IsInteractable() const;
    const ColorBlock& Colors() const { return colors_; }
    // With the tint off the element leaves its graphic's tint alone (a part that colours itself).
    bool TintTransition() const { return tintTransition_; }
    void SetTintTransition(bool on);
    void SetColors(const ColorBlock& c);
    // The graphic tinted by the state; the graphic on the same object when not set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    State CurrentState() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint();

private:
    bool interactable_ = true;
    bool tintTransition_ = true;
    ColorBlock colors_;
    Handle<Graphic> target_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
