#pragma once
// Test doubles of the screen panels. They show nothing; each wait they
// offer ends at the next touch on the screen (one that begins after the wait began) or when
// Proceed() is called, so a headless script or a test can drive a whole game through them.
#include "engine/core/handle.h"
#include "game/flow/game_state_panel.h"
#include "game/services/screens.h"

class PlaceholderPanel : public GameStatePanel {
public:
    using GameStatePanel::GameStatePanel;
    // Ends the wait that is running (or the next one to start).
    void Proceed() { proceedRequested_ = true; }
    int Waits() const { return waits_; }

protected:
    // Ends at a touch, at Proceed(), at `alsoEndWhen()`, or when the panel is destroyed.
    static engine::Routine WaitForTap(engine::Handle<PlaceholderPanel> panel, std::function<bool()> alsoEndWhen = {});

private:
    bool proceedRequested_ = false;
    int waits_ = 0;
};

class TitlePanelPlaceholder final : public PlaceholderPanel, public flow::ITitleScreen {
public:
    TitlePanelPlaceholder() : PlaceholderPanel(PanelType::Title) {}
    engine::Routine SuggestGameStart() override;
    void InitSuggestNoAdsPanel() override { ++noAdsOffers; }
    int noAdsOffers = 0;
};

class InGamePanelPlaceholder final : public PlaceholderPanel {
public:
    InGamePanelPlaceholder() : PlaceholderPanel(PanelType::InGame) {}
};

class GameOverPanelPlaceholder final : public PlaceholderPanel, public flow::IGameOverScreen {
public:
    GameOverPanelPlaceholder() : PlaceholderPanel(PanelType::GameOver) {}
    // No continue button yet: the offer is declined at once.
    engine::Routine SuggestContinue(std::function<void(ContinueRequestType)> onSelected) override;
    // Also ends once a bought skip has cleared the stage.
    engine::Routine SuggestRestart() override;
};

class StageClearPanelPlaceholder final : public PlaceholderPanel, public flow::IStageClearScreen {
public:
    StageClearPanelPlaceholder() : PlaceholderPanel(PanelType::StageClear) {}
    engine::Routine SuggestRestart() override;
    void ShowClearParticle() override { ++clearParticles; }
    bool IsShowRateWindow(int) const override { return false; }
    int clearParticles = 0;
};

// No skin window yet: the panel closes at once and the skin found in the stage is dropped, so it
// is not offered again after every stage.
class ChestSkinGetPanelPlaceholder final : public PlaceholderPanel, public flow::IChestSkinPanel {
public:
    ChestSkinGetPanelPlaceholder() : PlaceholderPanel(PanelType::ChestSkinGet) {}
    engine::Routine SuggestGetSkin() override;
};
