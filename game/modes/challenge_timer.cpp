/*
 * Runs a challenge's clock as two chained coroutines: the count-in hides its own display and
 * starts the countdown, which redraws the time once a frame until none is left. OnStart and
 * AddExtraTime both go through StopTimer first, so at most one countdown runs. A run ends either
 * in the countdown, which tells the manager it failed, or in OnClear, which stores the time used.
 */
#include "game/modes/challenge_timer.h"

#include "engine/core/game_object.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/clock_text.h"

namespace {

void ShowTimerPart(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

ChallengeManager* ChallengeOwner() { return ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr; }

}  // namespace

engine::Color ChallengeTimer::TimerColor(float seconds) { return seconds < kRedBelow ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1); }

void ChallengeTimer::StopTimer() {
    // Never two countdowns at once: each would take the frame's time off.
    StopRoutine(countIn_);
    StopRoutine(countdown_);
    ShowTimerPart(countDownUI, false);
}

void ChallengeTimer::OnStart() {
    StopTimer();
    ChallengeManager* manager = ChallengeOwner();
    elapsedTime = 0.0f;
    // With no manager or no current challenge the time is 0, so the countdown ends on its first
    // pass, right after the count-in.
    timer = manager && manager->CurrentData ? manager->CurrentData->TargetClearTime() : 0.0f;
    countIn_ = StartRoutine(CountIn());
}

engine::Routine ChallengeTimer::CountIn() {
    ShowTimerPart(countDownUI, true);
    for (const char* number : {"3", "2", "1"}) {
        if (auto* text = countDownText.Get()) text->SetText(number);
        co_await engine::Seconds(1.0);
    }
    ShowTimerPart(countDownUI, false);
    countdown_ = StartRoutine(Countdown());
}

engine::Routine ChallengeTimer::Countdown() {
    for (bool first = true;; first = false) {
        // The first pass swaps the displays and takes no time off: 90 s is drawn as "1:30" before
        // any deltaTime is subtracted. While IsPose is set the loop keeps running, but both times
        // stand still.
        if (first) {
            ShowTimerPart(levelText, false);
            ShowTimerPart(timerUI, true);
        } else if (!IsPose) {
            const float dt = Time().deltaTime;
            timer -= dt;
            elapsedTime += dt;
        }
        // Written as a negation so that NaN ends the run too. The displays are put back before the
        // manager is told.
        if (!(timer > 0.0f)) {
            OnEndTimer();
            if (ChallengeManager* manager = ChallengeOwner()) manager->FailedChallengeMode();
            co_return;
        }
        if (auto* text = timerText.Get()) {
            text->SetText(ClockText(timer));
            text->SetColor(TimerColor(timer));
        }
        co_await engine::NextFrame();
    }
}

void ChallengeTimer::OnEndTimer() {
    ShowTimerPart(levelText, true);
    ShowTimerPart(timerUI, false);
}

void ChallengeTimer::AddExtraTime(float seconds) {
    StopTimer();
    timer += seconds;
    countdown_ = StartRoutine(Countdown());
}

void ChallengeTimer::OnClear() {
    StopTimer();
    ChallengeManager* manager = ChallengeOwner();
    if (manager && manager->CurrentData) {
        ChallengeData& data = *manager->CurrentData;
        // The first completion records its time; later ones only improve it.
        if (!data.IsCompleted()) data.SetClearTime(elapsedTime);
        if (elapsedTime < data.ClearTime()) data.SetClearTime(elapsedTime);
    }
    OnEndTimer();
}
