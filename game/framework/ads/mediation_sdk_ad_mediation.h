#pragma once
// The adapter over the mediation SDK; here the SDK is our simulated network, which must outlive
// the adapter. The SDK's callbacks are forwarded as events on the thread the SDK answers on.
#include "game/framework/ads/ad_mediation.h"
#include "game/framework/ads/simulated/simulated_mediation_network.h"

namespace VedazEvarav::Ads {

class MediationSdkAdMediation final : public AdMediation {
public:
    MediationSdkAdMediation(Simulated::SimulatedMediationNetwork& sdk, AdPlatform platform, std::string bannerId, std::string interstitialId,
                            std::string rewardedVideoId);
    ~MediationSdkAdMediation() override;

    void InitSdk() override;
    void LoadBanner(AdPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsInterstitialLoaded() const override { return sdk_.IsInterstitialReady(InterstitialId); }
    void LoadInterstitial() override { sdk_.LoadInterstitial(InterstitialId); }
    void ShowInterstitial() override { sdk_.ShowInterstitial(InterstitialId); }
    bool IsRewardedAdLoaded() const override { return sdk_.IsRewardedAdReady(RewardedVideoId); }
    void LoadRewardedAd() override { sdk_.LoadRewardedAd(RewardedVideoId); }
    void ShowRewardedAd() override { sdk_.ShowRewardedAd(RewardedVideoId); }
    void RequestAdvertisingId(std::function<void(const std::string&, const std::string&)> done) override { sdk_.RequestAdvertisingId(std::move(done)); }

    // The SDK's position code for an ad position: 0, 1, 2, 3, 6, 7, 8; centred (3) for any other.
    static int SdkBannerPosition(AdPosition position);
    static AdRevenue MakeRevenue(const Simulated::AdInfo& info, AdType type);

private:
    Simulated::SimulatedMediationNetwork& sdk_;
};

}  // namespace VedazEvarav::Ads
