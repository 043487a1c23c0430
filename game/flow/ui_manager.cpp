/*
 * Turns the phases of a game into panel switches and keeps the level progress gauge in step with
 * them. Panels are looked up by type through the switcher and cast to the screen asked for, so a
 * missing switcher, panel or interface gives null. OnInitialized opens a game with the title
 * panel, while OnStageClear either stays in the level or moves to the stage-clear screen. The
 * delayed gauge hide started by the latter is cancelled by the former.
 */
#include "game/flow/ui_manager.h"

#include "engine/core/game_object.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/component_extentsions.h"

UIManager::UIManager(std::shared_ptr<FlowServices> services) : services_(std::move(services)) {
    RequireEveryServiceSlot(services_.get(), "UIManager");
}

void UIManager::OnSingletonAwake() { panelSwitcher_ = GetGameObject().GetComponent<PanelSwitcher>(); }

template <class Screen>
Screen* UIManager::PanelAs(PanelType type) const {
    PanelSwitcher* switcher = panelSwitcher_.Get();
    return switcher ? dynamic_cast<Screen*>(switcher->GetPanel(type)) : nullptr;
}

flow::ITitleScreen* UIManager::TitlePanel() const { return PanelAs<flow::ITitleScreen>(PanelType::Title); }
GameStatePanel* UIManager::InGamePanel() const { return PanelAs<GameStatePanel>(PanelType::InGame); }
flow::IGameOverScreen* UIManager::GameOverPanel() const { return PanelAs<flow::IGameOverScreen>(PanelType::GameOver); }
flow::IStageClearScreen* UIManager::StageClearPanel() const { return PanelAs<flow::IStageClearScreen>(PanelType::StageClear); }
flow::IChestSkinPanel* UIManager::ChestSkinGetPanel() const { return PanelAs<flow::IChestSkinPanel>(PanelType::ChestSkinGet); }

void UIManager::SetProgressGauge(engine::Component* gauge) {
    if (gauge && !dynamic_cast<flow::ILevelProgressGauge*>(gauge)) {
        engine::Log::Error("UIManager: " + gauge->GetGameObject().Name() + " holds no level progress gauge");
        // Goes on to the assignment, so a refused component also drops the gauge set before.
        gauge = nullptr;
    }
    progressGauge_ = gauge;
}

flow::ILevelProgressGauge* UIManager::ProgressGauge() const {
    return dynamic_cast<flow::ILevelProgressGauge*>(progressGauge_.Get());
}

void UIManager::Switch(PanelType type) {
    if (PanelSwitcher* switcher = panelSwitcher_.Get()) switcher->SwitchPanel(type);
}

void UIManager::OnInitialized() {
    // A gauge hide still pending from the last level must not hide the new level's gauge.
    StopRoutine(gaugeHide_);
    MyGameManager* manager = MyGameManager::Instance();
    if (flow::ILevelProgressGauge* gauge = ProgressGauge()) {
        gauge->Init();
        // Without a manager the gauge shows the first stage.
        gauge->Refresh(manager ? manager->CurrentStageIndex : 0);
        gauge->Activate();
    }
    services_->positiveWords->Init();
    Switch(PanelType::Title);
}

void UIManager::OnGameStart() { Switch(PanelType::InGame); }

void UIManager::OnGameOver() { Switch(PanelType::GameOver); }

void UIManager::OnContinue() {
    if (PanelSwitcher* switcher = panelSwitcher_.Get()) switcher->HidePanel(PanelType::GameOver);
}

void UIManager::OnStageClear() {
    MyGameManager* manager = MyGameManager::Instance();
    // The index is 4 only after the fourth stage of a level is cleared. With the level system on,
    // 2 returns early below and 4 goes on to the stage-clear screen; with it off, every clear goes
    // on.
    const int stageIndex = manager ? manager->CurrentStageIndex : 0;
    const bool levelSystem = manager && manager->UseLevelSystem;
    flow::ILevelProgressGauge* gauge = ProgressGauge();
    if (gauge) gauge->Refresh(stageIndex);
    // Inside a level the in-game panel stays and the camera pans to the next stage.
    if (levelSystem && stageIndex <= MyGameManager::kLastStageIndex) return;
    if (gauge) {
        // The handle is kept so that OnInitialized can stop the hide if the next game begins
        // within the delay.
        gaugeHide_ = QuillonUtilities::ComponentExtentsions::Delay(*this, kGaugeHideDelay, [this] {
            // Looked up again when the delay ends, since the gauge may have been replaced or
            // removed by then.
            if (flow::ILevelProgressGauge* g = ProgressGauge()) g->Deactivate();
        });
    }
    Switch(PanelType::StageClear);
}
