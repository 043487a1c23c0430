#pragma once
// The in-game skip: it waits 300 units left of its designed place, slides in when shown, and on a
// press goes back at once and asks for a rewarded video; a watched video skips the stage.
#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "game/screens/ugui_button.h"

class StageSkipButton : public engine::Component {
public:
    static constexpr float kSlideTime = 0.5f;
    // Past its own width and margin, so nothing of it shows before it slides in.
    static constexpr float kHiddenOffset = 340.0f;

    void Init();
    void Show();
    bool IsShownPosition() const;
    QuillonUtilities::UGUIButton* Button() const { return button.Get(); }

protected:
    void Start() override;

private:
    void OnPress();

    glm::vec2 startPosition{0}, defaultPosition{0};
    engine::Handle<engine::RectTransform> rect;
    engine::Handle<QuillonUtilities::UGUIButton> button;
    engine::RoutineHandle slide;
    bool started = false;
};
