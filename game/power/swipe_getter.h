#pragma once
// Turns the touch panel's touches into the game's gestures: touch start, every frame of a touch,
// touch end, a tap (a touch that never moved far) and swipes (every move once it has).
#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "game/kit/game_event.h"
#include "game/kit/singleton_component.h"
#include "game/power/touch_panel.h"

class SwipeGetter : public QuillonUtilities::SingletonComponent<SwipeGetter> {
public:
    static constexpr std::string_view kTypeName = "SwipeGetter";
    static constexpr int bufferSize = 5;

    // Scene data.
    engine::Handle<TouchPanel> touchPanel;  // the first TouchPanel of the scene when not set
    float swipePowerBoder = 10.0f;
    // Input is accepted; the stage-clear screen clears it while shown.
    bool CanTouch = true;

    QuillonUtilities::GameEvent<glm::vec2> onTap, onSwipe, onTouchStart, onTouching, onTouchEnd;

    glm::vec2 DeltaPosition() const { return deltaPosition_; }
    float ScreenSizeRate() const { return screenSizeRate_; }
    float SwipePower() const { return swipePower_; }
    float TouchTime() const { return touchTime_; }

    // The touch panel's three events (public so that tests can drive the gesture directly).
    void OnTouchStart(glm::vec2 position);
    void OnTouchMove(glm::vec2 position);
    void OnTouchEnd(glm::vec2 position);

protected:
    void Start() override;

private:
    void ComputeScreenSizeRate();

    glm::vec2 deltaPosition_{0.0f};
    float screenSizeRate_ = 1.0f;
    glm::vec2 oldTouchPosition_{0.0f};
    glm::vec2 swipeValue_{0.0f};
    float swipePower_ = 0.0f;
    float touchTime_ = 0.0f;
    bool isStartTouch_ = false;
    std::array<glm::vec2, bufferSize> inputBuffer_{};
    int currentBufIndex_ = 0;
    QuillonUtilities::ScopedListener startListener_, moveListener_, endListener_;
};
