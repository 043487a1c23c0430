#pragma once
// The continue offer's button with its countdown: the gauge empties over `timeLimit` seconds;
// then the end handler runs once and the button hides. The no-thanks button reports separately;
// its owner hides the button, which stops the countdown.
#include <functional>

#include "engine/core/handle.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_image.h"

namespace QuillonUtilities {

class ContinueButton : public UGUIButton {
public:
    // Scene data.
    float timeLimit = 5.0f;
    engine::Handle<UGUIImage> timeLimitGauge;
    engine::Handle<UGUIButton> noThanksButton;

    void StartCountDown(std::function<void()> onEndCountDown, std::function<void()> onNoThanks);
    void StopCountDown();
    bool IsCountingDown() const { return countDownCoroutine.IsRunning(); }

private:
    engine::Routine CountDown(std::function<void()> onEndCountDown);

    engine::RoutineHandle countDownCoroutine;
    std::function<void()> noThanks_;
    bool noThanksBound_ = false;
};

}  // namespace QuillonUtilities
