#pragma once
// The second kit's reward button: grey with a spinning indicator while no rewarded video is
// loaded (CanShowReward false), coloured with the movie icon once one is. Its owner sets the press
// action and shows the video. Leaving always leaves the ready look (and ends the appeal); a new
// watch stops the old one.
#include "engine/core/handle.h"
#include "game/screens/appeal_button.h"

namespace Cordane {

class RewardButton : public AppealButton {
public:
    static constexpr float kSpinDegreesPerSecond = 200.0f;

    // Designer data.
    engine::Color onColor{0.6560578f, 0.0f, 1.0f, 1.0f};
    engine::Color onShadowColor{0.2755907f, 0.0f, 0.5f, 1.0f};
    engine::Color offColor{0.6415094f, 0.6415094f, 0.6415094f, 1.0f};
    engine::Color offShadowColor{0.2641509f, 0.2641509f, 0.2641509f, 1.0f};
    engine::Handle<engine::RectTransform> loadingIndicatorIcon;
    engine::Handle<engine::GameObject> movieIcon;
    bool CanShowReward = true;

    void StartLoading();
    void HideButton();
    void OnActivate() override;
    void OnDeactivate() override;
    bool IsWatching() const { return loadingCor.IsRunning(); }

private:
    engine::Routine Watch();
    void ReadyLook();

    engine::RoutineHandle loadingCor;
};

}  // namespace Cordane
