#include "game/flow/flow_services.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace flow {

void NoRemoteConfigYet::AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) {
    if (!onSuccess || !onFailure) {
        engine::Log::Error("Actions must not be null.");
        return;
    }
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Error("no remote configuration yet and no active scene: the fetch result cannot be delivered");
        return;
    }
    // Queued twice so that the answer comes on a later frame even when asked during the frame
    // queue's own frame.
    scene->FrameQueue().Add([scene, onFailure = std::move(onFailure)]() mutable {
        scene->FrameQueue().Add(std::move(onFailure));
    });
}

void NoAdPolicyYet::ShowRewardVideo(const std::string& key, std::function<void()> onSuccess,
                                    std::function<void()> onFailure) {
    ++rewardRequests;
    lastRewardKey = key;
    std::function<void()> answer = rewardSucceeds && rewardLoaded ? std::move(onSuccess) : std::move(onFailure);
    if (!answer) return;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Error("no ad policy yet and no active scene: the rewarded video's answer cannot be delivered");
        return;
    }
    scene->FrameQueue().Add([scene, answer = std::move(answer)]() mutable {
        scene->FrameQueue().Add(std::move(answer));
    });
}

}  // namespace flow

std::shared_ptr<FlowServices> FlowServices::Placeholders() {
    auto services = std::make_shared<FlowServices>();
    services->FillMissing();
    return services;
}

void FlowServices::FillMissing() {
    if (!remoteConfig) remoteConfig = std::make_shared<flow::NoRemoteConfigYet>();
    if (!adPolicy) adPolicy = std::make_shared<flow::NoAdPolicyYet>();
    if (!stageScores) stageScores = std::make_shared<flow::NoStageScoresYet>();
    if (!analytics) analytics = std::make_shared<flow::NoGameAnalyticsYet>();
    if (!ratingDialog) ratingDialog = std::make_shared<flow::NoRatingDialogYet>();
    if (!challenge) challenge = std::make_shared<flow::NoChallengeModeYet>();
    if (!bonusTime) bonusTime = std::make_shared<flow::NoBonusTimeYet>();
    if (!skinData) skinData = std::make_shared<flow::NoSkinDataYet>();
    if (!roulette) roulette = std::make_shared<flow::NoRoulettePanelYet>();
    if (!positiveWords) positiveWords = std::make_shared<flow::NoPositiveWordDisplayYet>();
    if (!tutorialPanel) tutorialPanel = std::make_shared<flow::NoTutorialPanelYet>();
}
