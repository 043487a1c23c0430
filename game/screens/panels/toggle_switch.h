#pragma once
// An on/off switch: a knob sliding along a coloured track. A press flips it; the knob slides to
// its new end over 0.15 s (ease-out quadratic) and the track takes the on or off colour. The on
// look is the track's colour and the knob's place when the switch is first initialised; the off
// place is a marker element beside the knob (same parent). A switch that is not shown jumps to
// its end at once, and one hidden mid-slide lands at its end, so it never shows a knob halfway.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "game/kit/game_event.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_image.h"

class ToggleSwitch : public engine::Component {
public:
    static constexpr float kSlideTime = 0.15f;

    // Scene data.
    engine::Handle<QuillonUtilities::UGUIButton> button;
    engine::Handle<QuillonUtilities::UGUIImage> circle;  // the knob
    engine::Color unSelectedCircleColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Handle<engine::RectTransform> unselectCirclePositionTransform;
    engine::Handle<QuillonUtilities::UGUIImage> bg;  // the track

    // Raised with the new value on every change.
    QuillonUtilities::GameEvent<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    // The same value does nothing; a new one is stored, reported, then shown.
    void SetIsOn(bool value);
    // Records the on look and the two knob places, binds the button; once.
    void Initialize();
    // The look of the current value, at once.
    void Refresh();
    bool IsInitialized() const { return isInitialized; }
    bool IsAnimating() const { return slide.IsRunning(); }

protected:
    void Start() override { Initialize(); }
    void OnDisable() override;

private:
    void Animate();
    engine::Routine Slide(glm::vec2 from, glm::vec2 to);

    bool isOn = true;
    engine::Color selectedCircleColor{1.0f};
    glm::vec2 selectedCirclePosition{0.0f};
    glm::vec2 unSelectedCirclePosition{0.0f};
    bool isInitialized = false;
    engine::RoutineHandle slide;
};
