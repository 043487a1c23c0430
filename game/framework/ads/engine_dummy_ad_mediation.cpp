/*
 * Plays the part of an advert network with a single reusable screen. Loads are answered inside the
 * call itself, so listeners hear the loaded event before the load function returns. Showing opens
 * the screen and reports the advert as shown; its close button calls the ad manager, and the Hide
 * functions then take the screen down and raise the closing events.
 */
#include "game/framework/ads/engine_dummy_ad_mediation.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/framework/ads/ad_manager.h"
#include "game/framework/ads/ad_screen.h"
#include "game/kit/application_status_detector.h"
#include "game/kit/routine_extensions.h"

namespace VedazEvarav::Ads {

EngineDummyAdMediation::EngineDummyAdMediation(engine::Scene& scene, AdPlatform platform) : AdMediation(AdMediationType::Dummy, platform) {
    screen_ = engine::Handle<AdScreen>(&AdScreen::Create(scene, kRootName));
}

EngineDummyAdMediation::~EngineDummyAdMediation() {
    // The handle yields null if the screen has already gone, for instance with its scene.
    if (AdScreen* screen = screen_.Get()) screen->GetScene().DestroyImmediate(screen->GetGameObject());
}

void EngineDummyAdMediation::After(float delay, std::function<void()> action) {
    ApplicationStatusDetector* host = ApplicationStatusDetector::Instance();
    if (!host || delay <= 0.0f) {
        action();
        return;
    }
    // The action captures the adapter's raw pointer. The weak pointer to alive_ expires with the
    // adapter, so a delayed action that outlives it is dropped.
    RoutineExtensions::DoAfterSeconds(*host, delay, [alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void EngineDummyAdMediation::LoadBanner(AdPosition) { EmitBannerLoaded(BannerId); }

void EngineDummyAdMediation::HideBanner() { SetBannerFlags(false, IsBannerShown()); }

void EngineDummyAdMediation::LoadInterstitial() { EmitInterstitialLoaded(InterstitialId); }

void EngineDummyAdMediation::LoadRewardedAd() { EmitRewardedAdLoaded(RewardedVideoId); }

void EngineDummyAdMediation::Open(AdType type) {
    AdScreen* screen = screen_.Get();
    if (!screen) return;
    showing_ = type;
    AdScreen::Showing showing;
    showing.title = "Dummy " + Ads::ToString(type) + " Ad";
    showing.advertiser = "Development build";
    showing.rewarded = type == AdType::Rewarded;
    showing.onClosed = [this, alive = std::weak_ptr<int>(alive_), type](bool) {
        // The alive check must come first, because Manager() already uses the adapter.
        if (!alive.lock() || !Manager()) return;
        if (type == AdType::Rewarded) Manager()->HideRewardBasedVideo();
        else Manager()->HideInterstitial();
    };
    screen->Open(std::move(showing));
}

void EngineDummyAdMediation::ShowInterstitial() {
    Open(AdType::Interstitial);
    SetInterstitialLoaded(false);
    EmitInterstitialShown(InterstitialId);
}

void EngineDummyAdMediation::ShowRewardedAd() {
    Open(AdType::Rewarded);
    SetRewardedLoaded(false);
    EmitRewardedAdShown(RewardedVideoId);
}

void EngineDummyAdMediation::HideInterstitial(float delay) {
    After(delay, [this] {
        SetInterstitialShown(false);
        // A delayed hide must not close a rewarded advert opened in the meantime. After
        // HideInterstitial(0.5f), a rewarded advert opened 0.2 s later stays up, yet the
        // interstitial's hidden event is still raised.
        if (AdScreen* screen = screen_.Get(); screen && showing_ != AdType::Rewarded) screen->Hide();
        OnInterstitialHidden.Raise(InterstitialId);
    });
}

void EngineDummyAdMediation::HideRewardedAd(float delay, AdReward reward) {
    After(delay, [this, reward] {
        SetRewardedShown(false);
        if (AdScreen* screen = screen_.Get()) screen->Hide();
        // The reward is raised before the hidden event, so listeners know of the payout when the
        // advert closes.
        OnRewardedAdReceivedReward.Raise(RewardedVideoId, reward);
        OnRewardedAdHidden.Raise(RewardedVideoId);
    });
}

}  // namespace VedazEvarav::Ads
