#pragma once
// What the game flow asks of the game's ad policy: the stage-clear pacing from the remote values,
// and the two interstitials. The callback (may be none) is raised once the advert has closed or
// was not shown; it is shared so that it stays valid however late the advert closes.
#include <memory>

#include "game/kit/game_event.h"

namespace flow {

using AdCallback = std::shared_ptr<QuillonUtilities::GameEvent<>>;

class IAdPolicy {
public:
    virtual ~IAdPolicy() = default;
    virtual void SetClearAdCondition(float interstitialIntervalTime, float rewardIntervalTime) = 0;
    virtual void ShowStageClearInterstitial(AdCallback callback) = 0;
    virtual void ShowGameOverInterstitial(AdCallback callback) = 0;
};

// Until the ad policy exists: no advert is ever shown, each request is counted and its callback
// raised at once, as the policy does for a refused advert.
class NoAdPolicyYet final : public IAdPolicy {
public:
    void SetClearAdCondition(float interstitialIntervalTime, float rewardIntervalTime) override {
        interstitialInterval = interstitialIntervalTime;
        rewardInterval = rewardIntervalTime;
        ++conditionUpdates;
    }
    void ShowStageClearInterstitial(AdCallback callback) override {
        ++stageClearRequests;
        if (callback) callback->Raise();
    }
    void ShowGameOverInterstitial(AdCallback callback) override {
        ++gameOverRequests;
        if (callback) callback->Raise();
    }

    float interstitialInterval = 10.0f;
    float rewardInterval = 10.0f;
    int conditionUpdates = 0;
    int stageClearRequests = 0;
    int gameOverRequests = 0;
};

}  // namespace flow
