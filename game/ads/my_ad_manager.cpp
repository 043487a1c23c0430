/*
 * Registers the pacing conditions under two keys and wraps each advert in a pause and resume of
 * the game's timers. The three interstitial calls meet in ShowInterstitial, which answers at once
 * when adverts are unavailable; otherwise it pauses, asks the ad manager and resumes from
 * whichever callback comes. Rewarded videos follow the same pattern but can put a failure off to a
 * later frame. The caller's callback runs before the timers resume.
 */
#include "game/ads/my_ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/main_thread.h"
#include "game/framework/ads/ad_manager.h"
#include "game/framework/ads/conditions/condition_factory.h"

namespace {

namespace c = VedazEvarav::Conditions;
using c::CompareOperation;
using c::ConditionFactory;

// All four conditions must hold, and each comparison is strict: 3 finished attempts still block
// the advert and the 4th lets it through. The parameters set the two advert intervals; the 10 s
// since opening and the play count are fixed.
c::ConditionPtr StageClearCondition(float interstitialInterval, float rewardInterval) {
    return ConditionFactory::All({
        ConditionFactory::IntervalFromOpen(10.0f, CompareOperation::Greater),
        ConditionFactory::IntervalFromLastInterstitialAd(interstitialInterval, CompareOperation::Greater),
        ConditionFactory::IntervalFromLastRewardAdSuccess(rewardInterval, CompareOperation::Greater),
        ConditionFactory::PlayCountFromInstall(3, CompareOperation::Greater),
    });
}

}  // namespace

MyAdManager::MyAdManager() : MyAdManager(VedazEvarav::Ads::AdManager::Instance()) {}

MyAdManager::MyAdManager(VedazEvarav::Ads::AdManager& ads) : ads_(ads), targets_(std::make_shared<TimersStandIn>()) {
    ads_.SetConditionToShow(GameOverKey, ConditionFactory::All({
                                             ConditionFactory::IntervalFromOpen(10.0f, CompareOperation::Greater),
                                             ConditionFactory::IntervalFromLastInterstitialAd(10.0f, CompareOperation::Greater),
                                         }));
    ads_.SetConditionToShow(StageClearKey, StageClearCondition(10.0f, 10.0f));
}

void MyAdManager::SetPauseTargets(std::shared_ptr<AdPauseTargets> targets) {
    targets_ = targets ? std::move(targets) : std::make_shared<TimersStandIn>();
}

// Builds the whole StageClear condition again, so the fixed parts carry over. With (30, 60) it
// asks for more than 30 s since an interstitial and more than 60 s since a rewarded payout.
// GameOver is untouched.
void MyAdManager::SetClearAdCondition(float interstitialIntervalTime, float rewardIntervalTime) {
    ads_.SetConditionToShow(StageClearKey, StageClearCondition(interstitialIntervalTime, rewardIntervalTime));
}

void MyAdManager::ShowStageClearInterstitial(flow::AdCallback callback) {
    // Challenge mode gets no advert here, yet the callback is raised so that the flow can go on.
    // ShowChallengeModeInterstitial skips this test and shares the StageClear key, and with it the
    // pacing.
    if (targets_->IsChallengeMode()) {
        if (callback) callback->Raise();
        return;
    }
    ShowInterstitial(StageClearKey, std::move(callback));
}

void MyAdManager::ShowChallengeModeInterstitial(flow::AdCallback callback) { ShowInterstitial(StageClearKey, std::move(callback)); }

void MyAdManager::ShowGameOverInterstitial(flow::AdCallback callback) { ShowInterstitial(GameOverKey, std::move(callback)); }

void MyAdManager::Pose() {
    targets_->PoseBonusTime();
    targets_->PoseChallengeTimer();
}

// Static, so the advert callbacks need no pointer to this object.
void MyAdManager::UnPose(AdPauseTargets& targets) {
    targets.UnPoseBonusTime();
    targets.UnPoseChallengeTimer();
}

void MyAdManager::ShowInterstitial(const std::string& key, flow::AdCallback callback) {
    // Answers before anything is stopped or paused, so there is nothing to resume.
    if (!isAvailable_) {
        if (callback) callback->Raise();
        return;
    }
    targets_->StopBGM();
    Pose();
    // The callbacks hold the targets, so a later SetPauseTargets still resumes what was paused.
    ads_.ShowInterstitialWithKey(
        key,
        [callback, targets = targets_] {
            if (callback) callback->Raise();
            UnPose(*targets);
        },
        [callback, targets = targets_](VedazEvarav::Ads::Error error) {
            if (callback) callback->Raise();
            UnPose(*targets);
            engine::Log::Info("interstitial not shown: " + VedazEvarav::Ads::ToString(error));
        });
}

bool MyAdManager::IsRewardVideoLoaded() const { return ads_.IsRewardBasedVideoLoaded(); }

void MyAdManager::ShowRewardVideo(const std::string& key, std::function<void()> onSuccess, std::function<void()> onFailuer) {
    Pose();
    // A refusal comes inside the ad manager's call; the screens are promised their answer on a
    // later frame, so such an answer is handed on.
    auto inCall = std::make_shared<bool>(true);
    ads_.ShowRewardBasedVideoWithKey(
        key,
        [onSuccess = std::move(onSuccess), targets = targets_](VedazEvarav::Ads::AdReward) {
            if (onSuccess) onSuccess();
            UnPose(*targets);
        },
        [onFailuer = std::move(onFailuer), targets = targets_, inCall](VedazEvarav::Ads::Error) mutable {
            // Moving onFailuer out empties it, which is why the lambda is mutable and counts on
            // being called once.
            auto answer = [onFailuer = std::move(onFailuer), targets] {
                if (onFailuer) onFailuer();
                UnPose(*targets);
            };
            engine::Scene* scene = engine::Scene::Active();
            // inCall is true until ShowRewardBasedVideoWithKey returns, so a failure during the
            // call is posted and the timers stay paused until it runs. Without an active scene
            // there is nowhere to post it, and the answer is given at once.
            if (*inCall && scene) {
                engine::PostToLaterFrame(*scene, std::move(answer));
            } else {
                answer();
            }
        });
    *inCall = false;
}
