#pragma once
// The challenge's countdown: a 3-2-1 count-in, then the seconds left ("1:30", red below 5 s),
// counted in game time and paused while an advert is on screen. At 0 the run fails; a clear of
// the fourth stage keeps the time used as the challenge's best when it is better.
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_types.h"
#include "game/kit/singleton_component.h"
#include "game/screens/ugui_text.h"

class ChallengeTimer : public QuillonUtilities::SingletonComponent<ChallengeTimer> {
public:
    static constexpr std::string_view kTypeName = "ChallengeTimer";
    static constexpr float kRedBelow = 5.0f;

    // Scene data.
    engine::Handle<QuillonUtilities::AbstractUGUIText> timerText;
    engine::Handle<engine::GameObject> timerUI;
    engine::Handle<engine::GameObject> countDownUI;
    engine::Handle<QuillonUtilities::AbstractUGUIText> countDownText;
    engine::Handle<engine::GameObject> levelText;  // the level display, hidden while counting

    bool IsPose = false;
    float timer = 0.0f;        // seconds left
    float elapsedTime = 0.0f;  // seconds used

    // The count-in, then the countdown from the current challenge's TargetClearTime.
    void OnStart();
    // Stops counting and keeps the time as the current challenge's best when it is better.
    void OnClear();
    void OnEndTimer();
    // More seconds on what is left; the countdown starts again.
    void AddExtraTime(float seconds);
    void Pose() { IsPose = true; }
    void UnPose() { IsPose = false; }

    bool IsCountingIn() const { return countIn_.IsRunning(); }
    bool IsCounting() const { return countdown_.IsRunning(); }

    // The countdown's text and colour for `seconds` left.
    static engine::Color TimerColor(float seconds);

private:
    engine::Routine CountIn();
    engine::Routine Countdown();
    void StopTimer();

    engine::RoutineHandle countIn_;
    engine::RoutineHandle countdown_;
};
