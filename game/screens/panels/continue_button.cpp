/*
 * Runs the countdown as one routine that redraws the gauge per frame and ends by calling the
 * handler, then hides the button. A new start stops the previous routine, and StopCountDown ends
 * it without calling the handler.
 */
#include "game/screens/panels/continue_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace QuillonUtilities {

void ContinueButton::StartCountDown(std::function<void()> onEndCountDown, std::function<void()> onNoThanks) {
    StopRoutine(countDownCoroutine);
    noThanks_ = std::move(onNoThanks);
    // Bound once over repeated starts; the listener reads noThanks_ at the press, so it calls the
    // latest handler.
    if (UGUIButton* no = noThanksButton.Get(); no && !noThanksBound_) {
        noThanksBound_ = true;
        engine::Handle<ContinueButton> self(this);
        no->AddListener([self] {
            if (ContinueButton* c = self.Get(); c && c->noThanks_) c->noThanks_();
        });
    }
    countDownCoroutine = StartRoutine(CountDown(std::move(onEndCountDown)));
}

engine::Routine ContinueButton::CountDown(std::function<void()> onEndCountDown) {
    const auto fill = [this](float amount) {
        if (UGUIImage* gauge = timeLimitGauge.Get()) {
            if (auto* image = gauge->GetGameObject().GetComponent<engine::Image>()) image->SetFillAmount(amount);
        }
    };
    // At 2 s of 5 the gauge shows 0.6. A limit of zero skips the loop, and with it the division.
    for (float t = 0.0f; t < timeLimit;) {
        fill(1.0f - t / timeLimit);
        co_await engine::NextFrame();
        t += Time().deltaTime;
    }
    fill(0.0f);
    if (onEndCountDown) onEndCountDown();
    GetGameObject().SetActive(false);
}

void ContinueButton::StopCountDown() {
    StopRoutine(countDownCoroutine);
    countDownCoroutine = {};
    GetGameObject().SetActive(false);
}

}  // namespace QuillonUtilities
