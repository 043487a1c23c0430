/*
 * Supplies the deferred answers of the remote configuration and rewarded video doubles, and fills
 * a set of flow services with doubles. Both answers travel through the active scene's frame queue,
 * so a test has to run frames before its callback is called. Slots that hold objects get a new
 * double, while the stage generator, drag controller and screens get functions that build
 * placeholders when called.
 */
#include "tests/support/flow_doubles.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/support/level_progress_gauge_placeholder.h"
#include "tests/support/placeholder_panels.h"
#include "tests/support/stage_generator_placeholder.h"

namespace flow {

// Success is never reported: onSuccess must be given but is then dropped, and onFailure alone is
// queued. If either is empty, an error is logged and neither is called.
void NoRemoteConfigYet::AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) {
    if (!onSuccess || !onFailure) {
        engine::Log::Error("Actions must not be null.");
        return;
    }
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Error("no remote configuration and no active scene: the fetch result cannot be delivered");
        return;
    }
    // Queued twice so that the answer comes on a later frame even when asked during the frame
    // queue's own frame.
    scene->FrameQueue().Add([scene, onFailure = std::move(onFailure)]() mutable {
        // Runs inside the first queued call and moves the callback on, which is why the lambda is
        // mutable: captures of a non-mutable lambda are const and would be copied.
        scene->FrameQueue().Add(std::move(onFailure));
    });
}

// Picks one of the two callbacks at the time of the request, so changing the flags afterwards does
// not alter an answer already queued.
void NoAdPolicyYet::ShowRewardVideo(const std::string& key, std::function<void()> onSuccess,
                                    std::function<void()> onFailure) {
    // Counted before any early return, so a request with no callback or no active scene still
    // shows in the count and the key.
    ++rewardRequests;
    lastRewardKey = key;
    // Success needs both flags: with rewardSucceeds on but rewardLoaded off, onFailure is chosen.
    std::function<void()> answer = rewardSucceeds && rewardLoaded ? std::move(onSuccess) : std::move(onFailure);
    // Only the chosen callback matters: an empty onFailure goes unnoticed when the video succeeds.
    if (!answer) return;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Error("no ad policy and no active scene: the rewarded video's answer cannot be delivered");
        return;
    }
    // Queued in two steps, as for the remote configuration's fetch, so the answer never comes from
    // within this call.
    scene->FrameQueue().Add([scene, answer = std::move(answer)]() mutable {
        scene->FrameQueue().Add(std::move(answer));
    });
}

}  // namespace flow

namespace {

// A panel's own object stays active: showing and hiding work on its backdrop and content.
template <class Panel>
void AddPanel(engine::GameObject& parent, const char* name) {
    parent.GetScene().CreateObject(name, &parent).AddComponent<Panel>();
}

}  // namespace

// Only empty slots are filled, so a test must put in its own services first; a second call changes
// nothing.
void FillWithDoubles(FlowServices& services) {
    if (!services.remoteConfig) services.remoteConfig = std::make_shared<flow::NoRemoteConfigYet>();
    if (!services.adPolicy) services.adPolicy = std::make_shared<flow::NoAdPolicyYet>();
    if (!services.stageScores) services.stageScores = std::make_shared<flow::NoStageScoresYet>();
    if (!services.analytics) services.analytics = std::make_shared<flow::NoGameAnalyticsYet>();
    if (!services.ratingDialog) services.ratingDialog = std::make_shared<flow::NoRatingDialogYet>();
    if (!services.challenge) services.challenge = std::make_shared<flow::NoChallengeModeYet>();
    if (!services.bonusTime) services.bonusTime = std::make_shared<flow::NoBonusTimeYet>();
    if (!services.skinData) services.skinData = std::make_shared<flow::NoSkinDataYet>();
    if (!services.roulette) services.roulette = std::make_shared<flow::NoRoulettePanelYet>();
    if (!services.positiveWords) services.positiveWords = std::make_shared<flow::NoPositiveWordDisplayYet>();
    if (!services.tutorialPanel) services.tutorialPanel = std::make_shared<flow::NoTutorialPanelYet>();
    // Function slots stay as set too; the placeholder is added to whichever stage object the
    // function is later given.
    if (!services.addStageGenerator) {
        services.addStageGenerator = [](engine::GameObject& stage) { stage.AddComponent<StageGeneratorPlaceholder>(); };
    }
    if (!services.addDragController) {
        services.addDragController = [](engine::GameObject& player) { player.AddComponent<DragControllerPlaceholder>(); };
    }
    if (!services.addScreens) {
        // The gauge and the five panels become children of the given ui object, and the gauge's
        // component is returned to the caller as a plain engine::Component.
        services.addScreens = [](engine::GameObject& ui) -> engine::Component* {
            engine::GameObject& gauge = ui.GetScene().CreateObject("LevelProgressGauge", &ui);
            engine::Component* gaugeComponent = &gauge.AddComponent<LevelProgressGaugePlaceholder>();
            AddPanel<TitlePanelPlaceholder>(ui, "TitlePanel");
            AddPanel<InGamePanelPlaceholder>(ui, "InGamePanel");
            AddPanel<GameOverPanelPlaceholder>(ui, "GameOverPanel");
            AddPanel<StageClearPanelPlaceholder>(ui, "StageClearPanel");
            AddPanel<ChestSkinGetPanelPlaceholder>(ui, "ChestSkinGetPanel");
            return gaugeComponent;
        };
    }
}

// Each call makes new doubles, so counters and flags are not shared between two sets.
std::shared_ptr<FlowServices> FlowServiceDoubles() {
    auto services = std::make_shared<FlowServices>();
    FillWithDoubles(*services);
    return services;
}
