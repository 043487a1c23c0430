#pragma once
// The game's full-screen touch receiver: on the same object as the interface's engine::TouchPanel
// (the lowest receiver, so a touch that a button took never starts a drag). It reports the
// touch's start, every frame of it, and its end, at the touch model's position.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/touch_panel.h"
#include "game/kit/game_event.h"

class TouchPanel : public engine::Component {
public:
    QuillonUtilities::GameEvent<glm::vec2> OnTouchStart;
    QuillonUtilities::GameEvent<glm::vec2> OnTouching;
    QuillonUtilities::GameEvent<glm::vec2> OnTouchEnd;
    bool IsTouching() const { return isTouching_; }

    // The pointer events (the interface's panel calls these; tests may too).
    void PointerDown();
    void PointerUp();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Handle<engine::TouchPanel> panel_;
    int downId_ = 0;
    int upId_ = 0;
    bool isTouching_ = false;
};
