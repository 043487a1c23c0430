#pragma once
// The in-game screen (state InGame): the stage skip slides in 20 s after each activation and goes
// back to its hidden place when the screen goes.
#include "engine/core/handle.h"
#include "game/economy/stage_skip_button.h"
#include "game/flow/game_state_panel.h"

class InGamePanel final : public GameStatePanel {
public:
    static constexpr float kSkipButtonDelay = 20.0f;

    InGamePanel() : GameStatePanel(PanelType::InGame) {}

    // Scene data.
    engine::Handle<StageSkipButton> skipButton;
    engine::Handle<engine::GameObject> skinIcon;

    void Activate() override;
    void Deactivate() override;
};
