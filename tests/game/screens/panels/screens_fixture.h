#pragma once
// The booted game with its real screens over the placeholder stage: a stage is cleared or lost by
// hand, and the screens' buttons are pressed as the kit presses them.
#include <memory>
#include <optional>

#include "game/economy/my_user_data_manager.h"
#include "game/economy/roulette/rulet_panel.h"
#include "game/screens/panels/game_over_panel.h"
#include "game/screens/panels/game_screens.h"
#include "game/screens/panels/stage_clear_panel.h"
#include "game/screens/panels/title_panel.h"
#include "tests/game/flow/flow_fixture.h"

// Bonus time that the test switches on.
class BonusTimeForTest final : public flow::IBonusTime {
public:
    void Init() override {}
    void SetBonusTime(float) override {}
    void SetIntervalTime(float) override {}
    bool IsBonusTime() const override { return inForce; }
    bool inForce = false;
};

class ScreensFixture : public FlowFixture {
protected:
    void BootScreens(std::optional<int> level = std::nullopt, unsigned seed = 7) {
        scene = std::make_unique<engine::Scene>(seed);
        scene->AddSystem(std::make_unique<engine::InputSystem>());
        services = std::make_shared<FlowServices>();
        services->remoteConfig = remote;
        services->bonusTime = bonus;
        UseGameScreens(*services, screenOptions);
        FillWithDoubles(*services);
        GameBootOptions options;
        options.services = services;
        options.level = level;
        BootGame(*scene, options);
        Frames(1);
        remote->Answer(true);
        RunUntil([&] { return Manager().IsInitialized() && Manager().CurrentState() == GameState::Ready; });
        Frames(2);
    }
    void Tap() {
        auto* input = scene->GetSystem<engine::InputSystem>();
        input->PressDown({540, 150});
        Frames(1);
        input->Release();
        Frames(1);
    }
    void StartPlaying() {
        Tap();
        RunUntil([&] { return Manager().CurrentState() == GameState::InGame; });
    }
    // Clears the stage and runs until the stage-clear screen's buttons are up; a roulette on the
    // way is played as a player in a hurry does: the free spin, its prize, and no bonus turn.
    void ClearToButtons(int limit = 900) {
        Generator().CurrentStage()->SetClear(true);
        RunUntil([&] {
            PassRoulette();
            return Visible(Clear().nextButton.Get());
        }, limit + 1200);
    }
    void PassRoulette() {
        RuletPanel* wheel = scene->FindObjectOfType<RuletPanel>();
        if (!wheel) return;
        QuillonUtilities::UGUIButton* next = nullptr;
        if (wheel->CurrentStep() == RuletPanel::Step::NormalSpin) next = wheel->spinButton.Get();
        if (wheel->CurrentStep() == RuletPanel::Step::NormalPrize && wheel->rewardWindow) next = wheel->rewardWindow->closeButton.Get();
        if (wheel->CurrentStep() == RuletPanel::Step::BonusTurn) next = wheel->closeButton.Get();
        if (Visible(next)) next->OnClick();
    }
    static bool Visible(QuillonUtilities::UGUIButton* button) {
        return button && button->GetRectTransform().VisibleInHierarchy() && button->Interactable();
    }
    // A press as the kit's button takes it (its face sinks, then it reports).
    void Press(QuillonUtilities::UGUIButton* button) {
        ASSERT_TRUE(button);
        button->OnClick();
        Frames(20);
    }
    void RunToNextTitle() {
        RunUntil([&] { return Manager().CurrentState() == GameState::Ready; }, 900);
        Frames(2);
    }
    StageClearPanel& Clear() const { return dynamic_cast<StageClearPanel&>(*Switcher().GetPanel(PanelType::StageClear)); }
    TitlePanel& Title() const { return dynamic_cast<TitlePanel&>(*Switcher().GetPanel(PanelType::Title)); }
    GameOverPanel& Over() const { return dynamic_cast<GameOverPanel&>(*Switcher().GetPanel(PanelType::GameOver)); }
    int Coins() const { return store.GetInt("CoinNum", 0); }

    std::shared_ptr<BonusTimeForTest> bonus = std::make_shared<BonusTimeForTest>();
    GameScreensOptions screenOptions;
};
