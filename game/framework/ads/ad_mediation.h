#pragma once
// The adapter through which the ad manager reaches an ad-mediation SDK: the ad unit ids of one
// mediation type and platform, the operations the manager calls (main thread), and the events the
// SDK's answers become. Events may be raised on the SDK's threads; the flags are atomic so the
// main thread may read them at any time. Subclasses emit through the Emit functions, which set the
// flags first.
#include <atomic>
#include <functional>
#include <string>

#include "game/framework/ads/ad_event.h"
#include "game/framework/ads/ad_types.h"

namespace VedazEvarav::Ads {

class AdManager;

class AdMediation {
public:
    AdMediation(AdMediationType type, AdPlatform platform, std::string bannerId = {}, std::string interstitialId = {},
                std::string rewardedVideoId = {});
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    AdMediationType Type;
    AdPlatform Platform;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;

    bool IsBannerLoaded() const { return bannerLoaded_.load(); }
    bool IsBannerShown() const { return bannerShown_.load(); }
    bool IsInterstitialShown() const { return interstitialShown_.load(); }
    bool IsRewardedAdShown() const { return rewardedShown_.load(); }
    bool ShouldShowHyperCommonBannerBackground() const { return showBannerBackground_.load(); }

    // The manager this adapter reports to (InitSdk's readiness, the banner colour).
    void SetManager(AdManager* manager) { manager_ = manager; }
    AdManager* Manager() const { return manager_; }

    // Base: marks the manager's mediation as initialised.
    virtual void InitSdk();
    virtual void InitBanner() {}
    virtual void LoadBanner(AdPosition) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}
    virtual bool IsInterstitialLoaded() const { return interstitialLoaded_.load(); }
    virtual void InitInterstitial() {}
    virtual void LoadInterstitial() {}
    virtual void ShowInterstitial() {}
    virtual void HideInterstitial(float /*delay*/) {}
    virtual bool IsRewardedAdLoaded() const { return rewardedLoaded_.load(); }
    virtual void InitRewardedAd() {}
    virtual void LoadRewardedAd() {}
    virtual void ShowRewardedAd() {}
    virtual void HideRewardedAd(float /*delay*/, AdReward /*reward*/) {}
    // The device's advertising identifier: `done(id, error)`, on any thread, later or at once; the
    // base has none to give.
    virtual void RequestAdvertisingId(std::function<void(const std::string& id, const std::string& error)> done) {
        if (done) done("", "no advertising identifier on this platform");
    }
    // "SDK [B:{0}, I:{1}, R:{2}]"
    virtual std::string ToString() const;
    // Trims white space from the three ids.
    void Trim();

    // Every event carries the ad unit id.
    AdEvent<std::string> OnBannerLoaded, OnBannerClicked;
    AdEvent<std::string, AdRevenue> OnBannerRevenuePaid;
    AdEvent<std::string, std::string> OnBannerFailed;
    AdEvent<std::string> OnInterstitialLoaded, OnInterstitialShown, OnInterstitialClicked, OnInterstitialHidden;
    AdEvent<std::string, AdRevenue> OnInterstitialRevenuePaid;
    AdEvent<std::string, std::string> OnInterstitialFalied, OnInterstitialFailedToPlay;
    AdEvent<std::string> OnRewardedAdLoaded, OnRewardedAdShown, OnRewardedAdClicked, OnRewardedAdHidden;
    AdEvent<std::string, AdReward> OnRewardedAdReceivedReward;
    AdEvent<std::string, AdRevenue> OnRewardedAdRevenuePaid;
    AdEvent<std::string, std::string> OnRewardedAdFailed, OnRewardedAdFailedToPlay;

protected:
    void SetShouldShowHyperCommonBannerBackground(bool v) { showBannerBackground_ = v; }
    void SetBannerFlags(bool loaded, bool shown) {
        bannerLoaded_ = loaded;
        bannerShown_ = shown;
    }
    void SetInterstitialLoaded(bool v) { interstitialLoaded_ = v; }
    void SetInterstitialShown(bool v) { interstitialShown_ = v; }
    void SetRewardedLoaded(bool v) { rewardedLoaded_ = v; }
    void SetRewardedShown(bool v) { rewardedShown_ = v; }

    void EmitBannerLoaded(const std::string& id);
    void EmitBannerFailed(const std::string& id, const std::string& error);
    void EmitInterstitialLoaded(const std::string& id);
    void EmitInterstitialShown(const std::string& id);
    void EmitInterstitialHidden(const std::string& id);
    void EmitInterstitialFailed(const std::string& id, const std::string& error);
    void EmitInterstitialFailedToPlay(const std::string& id, const std::string& error);
    void EmitRewardedAdLoaded(const std::string& id);
    void EmitRewardedAdShown(const std::string& id);
    void EmitRewardedAdHidden(const std::string& id);
    void EmitRewardedAdFailed(const std::string& id, const std::string& error);
    void EmitRewardedAdFailedToPlay(const std::string& id, const std::string& error);

private:
    AdManager* manager_ = nullptr;
    std::atomic<bool> bannerLoaded_{false}, bannerShown_{false}, showBannerBackground_{false};
    std::atomic<bool> interstitialLoaded_{false}, interstitialShown_{false};
    std::atomic<bool> rewardedLoaded_{false}, rewardedShown_{false};
};

// The mediation types this game does not use: records of ids, no ads.
class LegacyWaterfallAdMediation final : public AdMediation {
public:
    using AdMediation::AdMediation;
    void InitSdk() override { SetShouldShowHyperCommonBannerBackground(true); }
};

class WaterfallAdMediation final : public AdMediation {
public:
    explicit WaterfallAdMediation(AdPlatform platform)
        : AdMediation(AdMediationType::Waterfall, platform, "NEEDLESS_TO_SET", "NEEDLESS_TO_SET", "NEEDLESS_TO_SET") {
        SetShouldShowHyperCommonBannerBackground(true);
    }
    void InitSdk() override {}
};

class NetworkOpenBiddingAdMediation final : public AdMediation {
public:
    using AdMediation::AdMediation;
    void InitSdk() override {}
};

}  // namespace VedazEvarav::Ads
