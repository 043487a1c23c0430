#pragma once
// Which screen panel is shown, following the game state. The game manager calls it at each
// phase of a game; the panels are kept by the panel switcher on the same object.
#include <memory>
#include <string_view>

#include "engine/core/handle.h"
#include "game/flow/flow_services.h"
#include "game/flow/panel_switcher.h"
#include "game/services/level_progress_gauge.h"
#include "game/services/screens.h"
#include "game/kit/game_event.h"
#include "game/kit/singleton_component.h"

class UIManager : public QuillonUtilities::SingletonComponent<UIManager> {
public:
    static constexpr std::string_view kTypeName = "UIManager";
    // After a clear that ends a level, the gauge stays this long under the stage-clear screen.
    static constexpr float kGaugeHideDelay = 0.75f;

    explicit UIManager(std::shared_ptr<FlowServices> services);

    PanelSwitcher* GetPanelSwitcher() const { return panelSwitcher_.Get(); }
    // The switcher's panel of each type, typed as that screen; none when the scene lacks it.
    flow::ITitleScreen* TitlePanel() const;
    GameStatePanel* InGamePanel() const;
    flow::IGameOverScreen* GameOverPanel() const;
    flow::IStageClearScreen* StageClearPanel() const;
    flow::IChestSkinPanel* ChestSkinGetPanel() const;

    // The level progress gauge (scene data): a component implementing ILevelProgressGauge.
    void SetProgressGauge(engine::Component* gauge);
    flow::ILevelProgressGauge* ProgressGauge() const;

    void OnInitialized();
    void OnGameStart();
    void OnGameOver();
    void OnContinue();
    void OnStageClear();

    // Raised when the phone-skin window is to open.
    QuillonUtilities::GameEvent<> showPhoneSkinWindowEvent;

protected:
    void OnSingletonAwake() override;

private:
    void Switch(PanelType type);
    template <class Screen>
    Screen* PanelAs(PanelType type) const;

    std::shared_ptr<FlowServices> services_;
    engine::Handle<PanelSwitcher> panelSwitcher_;
    engine::Handle<engine::Component> progressGauge_;
    engine::RoutineHandle gaugeHide_;
};
