#pragma once
// Bonus time: a period in which the coins of a cleared stage are tripled. The offer becomes
// available once IntervalTime seconds of real time have passed since Init or since the last bonus
// time ended (and stays available until the next start); a bonus time lasts BonusTime seconds of
// game time, paused while an advert is on screen, with its countdown on screen.
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/services/bonus_time.h"
#include "game/kit/singleton_component.h"
#include "game/screens/ugui_text.h"

class BonusTimeManager : public QuillonUtilities::SingletonComponent<BonusTimeManager> {
public:
    static constexpr std::string_view kTypeName = "BonusTimeManager";

    // Scene data.
    engine::Handle<QuillonUtilities::AbstractUGUIText> timerText;
    engine::Handle<engine::GameObject> timerUI;

    // Remote values ("bonus_time_length", "bonus_time_interval") replace these at start-up.
    float BonusTime = 300.0f;
    float IntervalTime = 420.0f;

    // Starts the availability check again (a check already running is dropped first).
    void Init();
    bool CanStart() const { return !isBonusTime && canStart; }
    // Ignored while a bonus time runs.
    void StartBonusTime();
    bool IsBonusTime() const { return isBonusTime; }
    bool IsPose() const { return isPose; }
    float Timer() const { return timer; }
    void Pose() { isPose = true; }
    void UnPose() { isPose = false; }

private:
    engine::Routine CheckAvailability();
    engine::Routine Countdown();
    void EndBonusTime();
    void ShowTime();

    float timer = 0.0f;
    bool isBonusTime = false;
    bool isPose = false;
    bool canStart = false;
    engine::RoutineHandle availability_;
    engine::RoutineHandle countdown_;
};

// The flow's bonus-time slot, reaching the scene's manager; without one nothing runs.
class BonusTimeForScene final : public flow::IBonusTime {
public:
    void Init() override;
    void SetBonusTime(float seconds) override;
    void SetIntervalTime(float seconds) override;
    bool IsBonusTime() const override;
    bool CanStart() const override;
    void StartBonusTime() override;
};
