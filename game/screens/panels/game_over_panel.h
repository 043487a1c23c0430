#pragma once
// The game-over screen (state GameOver): the restart button, the skip for a rewarded video, and
// the continue offer with its countdown. The restart wait runs on the game manager so that it
// outlives the panel's own stops; it ends at a restart press, or once a bought skip has cleared
// the stage.
#include <functional>

#include "engine/core/handle.h"
#include "game/flow/game_state_panel.h"
#include "game/services/screens.h"
#include "game/screens/panels/continue_button.h"

class GameOverPanel final : public GameStatePanel, public flow::IGameOverScreen {
public:
    static constexpr float kAfterSkipWait = 2.0f;

    GameOverPanel() : GameStatePanel(PanelType::GameOver) {}

    // Scene data.
    engine::Handle<QuillonUtilities::ContinueButton> continueButton;
    engine::Handle<engine::GameObject> tapToRestartContainer;
    engine::Handle<QuillonUtilities::UGUIButton> tapToRestartButton;
    engine::Handle<QuillonUtilities::UGUIButton> skipButton;
    // Shown and played in at activation (the game-over message).
    engine::Handle<engine::GameObject> anim;

    void Activate() override;
    void Deactivate() override;
    engine::Routine SuggestContinue(std::function<void(ContinueRequestType)> onSelected) override;
    engine::Routine SuggestRestart() override;

protected:
    void Start() override;

private:
    bool ended = false;
    bool skipped = false;
    bool bound = false;
};
