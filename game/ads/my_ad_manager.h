#pragma once
// The game's ad policy over the framework's ad manager: its two interstitial keys and their pacing,
// the pause of the game's timers around every advert, and one call for a rewarded video with plain
// success and failure callbacks. Main thread only; the ad manager answers on the main thread.
//
//   "GameOver":   more than 10 s of game time since start, more than 10 s since the last interstitial.
//   "StageClear": the same, more than 10 s since the last rewarded payout, more than 3 finished
//                 stage attempts since install; the two intervals come from the remote values.
//
// Every request calls its callback exactly once and resumes every timer it paused.
#include <functional>
#include <memory>
#include <string>

#include "game/ads/ad_pause_targets.h"
#include "game/services/ad_policy.h"
#include "game/kit/singleton.h"

namespace VedazEvarav::Ads {
class AdManager;
}

class MyAdManager final : public QuillonUtilities::Singleton<MyAdManager>, public flow::IAdPolicy {
public:
    static constexpr const char* GameOverKey = "GameOver";
    static constexpr const char* StageClearKey = "StageClear";

    // Registers the two default conditions with `ads`.
    explicit MyAdManager(VedazEvarav::Ads::AdManager& ads);

    // What is paused around adverts; until set, a stand-in that only counts.
    void SetPauseTargets(std::shared_ptr<AdPauseTargets> targets);
    AdPauseTargets& PauseTargets() const { return *targets_; }

    bool IsAvailable() const override { return isAvailable_; }
    void SetIsAvailable(bool available) override { isAvailable_ = available; }

    void SetClearAdCondition(float interstitialIntervalTime, float rewardIntervalTime) override;
    void ShowStageClearInterstitial(flow::AdCallback callback) override;
    void ShowChallengeModeInterstitial(flow::AdCallback callback) override;
    void ShowGameOverInterstitial(flow::AdCallback callback) override;
    bool IsRewardVideoLoaded() const override;
    void ShowRewardVideo(const std::string& key, std::function<void()> onSuccess, std::function<void()> onFailuer) override;

private:
    friend class QuillonUtilities::Singleton<MyAdManager>;
    MyAdManager();

    void ShowInterstitial(const std::string& key, flow::AdCallback callback);
    void Pose();
    static void UnPose(AdPauseTargets& targets);

    VedazEvarav::Ads::AdManager& ads_;
    std::shared_ptr<AdPauseTargets> targets_;
    bool isAvailable_ = true;
};
