#pragma once
// The coin flight: coin images pop out around an origin and fly into the coin counter, then the
// coin labels count up to the new total. Positions are canvas positions (a 1080-unit-wide
// layout on every screen), so the pop distance needs no screen scaling.
//
//   images      min(15, coins / 10 rounded half to even); image i starts 2·i frames after the call
//   each image  0.5 s out to its pop point (ease-out quadratic), 0.75 s to the counter (ease-out
//               cubic, following the counter if it moves), then back to the pool
//   count-up    1.0 s (real time) after the call, over images × 0.08 s, with a selection tick
//   callback    1.25 s after the last image started (after the call when there is none)
//
// A count-up of no length writes the end value at once; a new count-up stops the one running.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "game/feedback/object_pool.h"
#include "game/screens/ugui_image.h"
#include "game/screens/ugui_text.h"

class CoinPresenter : public engine::Component {
public:
    static constexpr float kPopTime = 0.5f;
    static constexpr float kEarnTime = 0.75f;
    static constexpr int kMaxImages = 15;
    static constexpr int kFramesBetweenImages = 2;
    static constexpr float kCountUpSecondsPerImage = 0.08f;

    // Scene data.
    engine::Handle<QuillonUtilities::ObjectPool<QuillonUtilities::UGUIImage>> imagePool;
    engine::Handle<engine::RectTransform> coinNumTextPos;
    std::vector<engine::Handle<QuillonUtilities::AbstractUGUIText>> coinNumTexts;
    float screenSizeRate = 1.0f;

    // How many images fly for this many coins.
    static int ImageCount(int coinNum);

    // Stops every animation and writes the stored count into every label.
    void Init();
    void PresentCoin(int coinNum, glm::vec2 origin, int startCoinNum, std::function<void()> callback);
    void CountUpText(int start, int end, float duration, bool vibrate);
    // Where the presenter stands, as a canvas position (the default origin of a flight).
    glm::vec2 Origin();

private:
    engine::Routine Launch(int count, glm::vec2 origin, std::function<void()> callback);
    engine::Routine Fly(engine::Handle<QuillonUtilities::UGUIImage> image, glm::vec2 origin, glm::vec2 pop);
    engine::Routine CountUp(int start, int end, float duration);
    void WriteLabels(int value);

    engine::RoutineHandle countUp_;
    engine::RoutineHandle vibration_;
    std::vector<engine::RoutineHandle> flights_;
};
