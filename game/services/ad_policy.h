#pragma once
// What the game flow and the screens ask of the game's ad policy: the stage-clear pacing from the
// remote values, the interstitials and the rewarded video.
//
// Interstitial callbacks (may be none) are raised once the advert has closed or was not shown;
// they are shared so that they stay valid however late the advert closes.
// ShowRewardVideo calls exactly one of its two callbacks, exactly once, on the main thread and
// never inside the call itself (a later frame): onSuccess when the video was watched to the end,
// onFailure otherwise (skipped, not loaded, refused). A caller that may be destroyed before then
// captures a weak handle to itself.
#include <functional>
#include <memory>
#include <string>

#include "game/kit/game_event.h"

namespace flow {

using AdCallback = std::shared_ptr<QuillonUtilities::GameEvent<>>;

class IAdPolicy {
public:
    virtual ~IAdPolicy() = default;
    virtual void SetClearAdCondition(float interstitialIntervalTime, float rewardIntervalTime) = 0;
    // Off: every interstitial request completes at once without an advert (the debug panel's
    // no-ads box).
    virtual bool IsAvailable() const = 0;
    virtual void SetIsAvailable(bool available) = 0;
    // In challenge mode: the callback at once, no advert.
    virtual void ShowStageClearInterstitial(AdCallback callback) = 0;
    // The stage-clear interstitial, also in challenge mode (starting or confirming a challenge).
    virtual void ShowChallengeModeInterstitial(AdCallback callback) = 0;
    virtual void ShowGameOverInterstitial(AdCallback callback) = 0;
    // A rewarded video is loaded and can be shown now (reward buttons poll it each frame).
    virtual bool IsRewardVideoLoaded() const = 0;
    // A rewarded video for the placement key ("SkipLevel", "GetCoin", "GetSkin", ...).
    virtual void ShowRewardVideo(const std::string& key, std::function<void()> onSuccess,
                                 std::function<void()> onFailure) = 0;
};

}  // namespace flow
