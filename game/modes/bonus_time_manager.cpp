/*
 * Two routines take turns here: one waits IntervalTime real seconds and then allows a start, the
 * other drains the timer frame by frame. When the timer runs out, EndBonusTime calls Init, which
 * withdraws the permission and begins a new wait. The scene adapter at the end forwards to the
 * registered manager and answers false or does nothing when there is none.
 */
#include "game/modes/bonus_time_manager.h"

#include "engine/core/game_object.h"
#include "game/flow/my_game_manager.h"
#include "game/modes/clock_text.h"

namespace {

flow::IGameAnalytics* Analytics() {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    return manager ? manager->Services().analytics.get() : nullptr;
}

BonusTimeManager* Bonus() { return BonusTimeManager::HasInstance() ? BonusTimeManager::Instance() : nullptr; }

}  // namespace

void BonusTimeManager::Init() {
    // One check at a time: a second one would set the flag on its own schedule.
    StopRoutine(availability_);
    canStart = false;
    availability_ = StartRoutine(CheckAvailability());
}

engine::Routine BonusTimeManager::CheckAvailability() {
    canStart = false;
    for (;;) {
        co_await engine::RealSeconds(IntervalTime);
        canStart = true;
    }
}

void BonusTimeManager::StartBonusTime() {
    if (isBonusTime) return;
    isBonusTime = true;
    timer = BonusTime;
    if (engine::GameObject* ui = timerUI.Get()) ui->SetActive(true);
    if (flow::IGameAnalytics* analytics = Analytics()) analytics->SendOnStartTripleTimeEvent();
    // The availability wait is left running and may set canStart during the bonus time. CanStart
    // hides that behind isBonusTime, and the Init at the end clears it.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

engine::Routine BonusTimeManager::Countdown() {
    for (bool first = true;; first = false) {
        // The first pass subtracts nothing, so the display starts at the full BonusTime. A length
        // of 0 or less ends on that pass without being shown.
        if (!first && !isPose) timer -= Time().deltaTime;
        if (!(timer > 0.0f)) break;
        ShowTime();
        co_await engine::NextFrame();
    }
    EndBonusTime();
}

void BonusTimeManager::ShowTime() {
    if (auto* text = timerText.Get()) text->SetText(ClockText(timer));
}

void BonusTimeManager::EndBonusTime() {
    if (flow::IGameAnalytics* analytics = Analytics()) analytics->SendOnEndTripleTimeEvent();
    isBonusTime = false;
    if (engine::GameObject* ui = timerUI.Get()) ui->SetActive(false);
    // Init stops only the availability routine, so the countdown that is calling here is not
    // stopped from inside itself.
    Init();
}

void BonusTimeForScene::Init() {
    if (BonusTimeManager* m = Bonus()) m->Init();
}

void BonusTimeForScene::SetBonusTime(float seconds) {
    // StartBonusTime copies the length into timer, so a new value counts from the next start.
    if (BonusTimeManager* m = Bonus()) m->BonusTime = seconds;
}

void BonusTimeForScene::SetIntervalTime(float seconds) {
    if (BonusTimeManager* m = Bonus()) m->IntervalTime = seconds;
}

bool BonusTimeForScene::IsBonusTime() const {
    BonusTimeManager* m = Bonus();
    return m && m->IsBonusTime();
}

bool BonusTimeForScene::CanStart() const {
    BonusTimeManager* m = Bonus();
    return m && m->CanStart();
}

void BonusTimeForScene::StartBonusTime() {
    if (BonusTimeManager* m = Bonus()) m->StartBonusTime();
}
