#pragma once
// Buttons that pay out for a rewarded video. RewardButton shows a loading picture and takes no
// press while no video is loaded, pulses while one is, and ignores presses while its own video
// shows; a new watch or pulse stops the old one first. RewardButtonInteractableController keeps
// a kit button pressable exactly while a video is loaded.
#include <string>

#include "engine/anim/curve.h"
#include "engine/core/handle.h"
#include "game/kit/game_event.h"
#include "game/screens/ugui_button.h"

namespace QuillonUtilities {

class RewardButton : public UGUIButton {
public:
    static constexpr float kPulseTime = 2.0f;
    static constexpr float kPulsePause = 0.75f;

    // Scene data.
    std::string key = "Reward";
    engine::Handle<engine::GameObject> loadingImage, movieImage;

    GameEvent<> OnSuccess, OnFailed;

    void Refresh();
    void SetRewardInteractable(bool value);
    bool IsShowingVideo() const { return isShowRewardVideo; }
    bool IsPulsing() const { return notificationCoroutine.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    engine::Routine Pulse();
    void OnPress();

    engine::AnimationCurve scaleCurve;
    engine::RoutineHandle notificationCoroutine;
    engine::RoutineHandle loadedWatch;
    bool isShowRewardVideo = false;
};

}  // namespace QuillonUtilities

class RewardButtonInteractableController : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<QuillonUtilities::UGUIButton> rewardButton;
};
