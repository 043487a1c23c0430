#pragma once
// The services of later parts of the game that the game flow calls. Each is an interface of
// game/services. The composition root (game/root) fills every slot; the flow takes none empty and
// stops, naming the slots, rather than run on something that is not the game's.
#include <functional>
#include <memory>
#include <string>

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
    // Adds the stage generator to the stage object of the main scene.
    std::function<void(engine::GameObject& stageObject)> addStageGenerator;
    // Adds the drag input (touch panel, swipe getter, drag controller) for the player object of
    // the main scene.
    std::function<void(engine::GameObject& playerObject)> addDragController;
    // Adds the screen panels, the level progress gauge and the coins under the UI object of the
    // main scene and returns the gauge.
    std::function<engine::Component*(engine::GameObject& uiObject)> addScreens;

    // The names of the slots left empty, in the order above ("" when every one is filled).
    std::string EmptySlots() const;
};

// Stops the run, naming `user` and the empty slots, when `services` is none or has one empty: a
// composition fault, caught by the first run of the game or of any test that boots it.
void RequireEveryServiceSlot(const FlowServices* services, const char* user);
