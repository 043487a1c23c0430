#pragma once
// The services of later parts of the game that the game flow calls. Each is an interface of
// game/services; Placeholders() fills every slot with the stand-in that does nothing yet (and
// says so in its name), and the boot replaces a slot once the real service exists.
#include <functional>
#include <memory>

#include "game/services/ad_policy.h"
#include "game/services/bonus_time.h"
#include "game/services/challenge_mode.h"
#include "game/services/game_analytics.h"
#include "game/services/positive_word_display.h"
#include "game/services/rating_dialog.h"
#include "game/services/remote_values.h"
#include "game/services/roulette_panel.h"
#include "game/services/skin_data.h"
#include "game/services/stage_score_manager.h"
#include "game/services/tutorial_panel.h"

namespace engine {
class Component;
class GameObject;
}

struct FlowServices {
    std::shared_ptr<flow::IRemoteValues> remoteConfig;
    std::shared_ptr<flow::IAdPolicy> adPolicy;
    std::shared_ptr<flow::IStageScoreManager> stageScores;
    std::shared_ptr<flow::IGameAnalytics> analytics;
    std::shared_ptr<flow::IRatingDialog> ratingDialog;
    std::shared_ptr<flow::IChallengeMode> challenge;
    std::shared_ptr<flow::IBonusTime> bonusTime;
    std::shared_ptr<flow::ISkinData> skinData;
    std::shared_ptr<flow::IRoulettePanel> roulette;
    std::shared_ptr<flow::IPositiveWordDisplay> positiveWords;
    std::shared_ptr<flow::ITutorialPanel> tutorialPanel;
    // Adds the stage generator to the stage object of the main scene; none: the placeholder.
    std::function<void(engine::GameObject& stageObject)> addStageGenerator;
    // Adds the drag input (touch panel, swipe getter, drag controller) for the player object of
    // the main scene; none: the placeholder.
    std::function<void(engine::GameObject& playerObject)> addDragController;
    // Adds the screen panels, the level progress gauge and the coins under the UI object of the
    // main scene and returns the gauge; none: the placeholder panels.
    std::function<engine::Component*(engine::GameObject& uiObject)> addScreens;

    // Every slot filled with its placeholder; the remote configuration one reports a failed
    // fetch on the next frame, so the game starts on its defaults.
    static std::shared_ptr<FlowServices> Placeholders();
    // Fills the slots that are still empty with their placeholders.
    void FillMissing();
};
