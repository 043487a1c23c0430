#pragma once
// The dummy adapter of development builds: adverts that load at once and show a plain screen whose
// title reads "Dummy Interstitial Ad" or "Dummy Rewarded Ad"; its close button ends the advert
// through the ad manager (a dummy rewarded advert always pays "Dummy" 1.0).
//   EngineDummyAds/Background/SafeAreaBounds/Title
//   EngineDummyAds/Background/SafeAreaBounds/CloseButton
#include "engine/core/handle.h"
#include "game/framework/ads/ad_mediation.h"

namespace engine {
class Scene;
}

namespace VedazEvarav::Ads {

class AdScreen;

class EngineDummyAdMediation final : public AdMediation {
public:
    static constexpr const char* kRootName = "EngineDummyAds";

    // Builds the (hidden) dummy screen in `scene`.
    EngineDummyAdMediation(engine::Scene& scene, AdPlatform platform);
    ~EngineDummyAdMediation() override;

    void LoadBanner(AdPosition position) override;
    void HideBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void HideInterstitial(float delay) override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;
    void HideRewardedAd(float delay, AdReward reward) override;

    AdScreen* Screen() const { return screen_.Get(); }

private:
    void Open(AdType type);
    void After(float delay, std::function<void()> action);

    engine::Handle<AdScreen> screen_;
    AdType showing_ = AdType::Interstitial;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace VedazEvarav::Ads
