/*
 * Translates between the ad manager's adapter interface and the mediation SDK. Requests go to the
 * SDK with the unit ids given at construction, and answers return through the callbacks InitSdk
 * installs, which turn them into this adapter's events. InitSdk must therefore run before any
 * answer can be heard. Banner state is kept in the base class's flags, while the readiness of
 * full-screen adverts is asked of the SDK each time.
 */
#include "game/framework/ads/mediation_sdk_ad_mediation.h"

#include "game/framework/ads/ad_manager.h"

namespace VedazEvarav::Ads {

MediationSdkAdMediation::MediationSdkAdMediation(Simulated::SimulatedMediationNetwork& sdk, AdPlatform platform, std::string bannerId,
                                                 std::string interstitialId, std::string rewardedVideoId)
    : AdMediation(AdMediationType::MediationSdk, platform, std::move(bannerId), std::move(interstitialId), std::move(rewardedVideoId)), sdk_(sdk) {}

// The network runs its callbacks only while the main thread waits for it, so once they are
// cleared here none can reach this adapter.
MediationSdkAdMediation::~MediationSdkAdMediation() { sdk_.SetCallbacks({}); }

// The SDK's codes jump from 3 to 6, so they cannot be counted off in order: Centered gives 3 and
// BottomLeft gives 6.
int MediationSdkAdMediation::SdkBannerPosition(AdPosition position) {
    switch (position) {
        case AdPosition::TopLeft: return 0;
        case AdPosition::TopCenter: return 1;
        case AdPosition::TopRight: return 2;
        case AdPosition::Centered: return 3;
        case AdPosition::BottomLeft: return 6;
        case AdPosition::BottomCenter: return 7;
        case AdPosition::BottomRight: return 8;
    }
    // Reached only by a value outside the listed positions.
    return Simulated::SimulatedMediationNetwork::kCentered;
}

// The caller passes the type because AdInfo names the format only as text. The currency is always
// USD, whichever network paid.
AdRevenue MediationSdkAdMediation::MakeRevenue(const Simulated::AdInfo& info, AdType type) {
    AdRevenue revenue;
    revenue.Revenue = info.revenue;
    revenue.CurrencyCode = "USD";
    revenue.AdNetwork = info.networkName;
    revenue.Type = type;
    revenue.AdUnitId = info.adUnitId;
    revenue.AdPlacementId = info.placement;
    revenue.RevenuePrecision = info.revenuePrecision;
    revenue.SetAdFormat(info.adFormat);
    return revenue;
}

// The callbacks are installed before Initialize, so the initialized answer finds its handler.
// Clicks, revenue and rewards are raised directly as events, while loaded, shown, hidden and
// failed answers go through the base class's Emit functions.
void MediationSdkAdMediation::InitSdk() {
    SetShouldShowHyperCommonBannerBackground(false);
    Simulated::NetworkCallbacks c;
    c.initialized = [this] {
        if (AdManager* manager = Manager()) manager->SetInitedAdMediation();
    };
    c.bannerLoaded = [this](const std::string& unit) { EmitBannerLoaded(unit); };
    c.bannerClicked = [this](const std::string& unit) { OnBannerClicked.Raise(unit); };
    c.bannerRevenuePaid = [this](const std::string& unit, const Simulated::AdInfo& info) {
        OnBannerRevenuePaid.Raise(unit, MakeRevenue(info, AdType::Banner));
    };
    c.bannerLoadFailed = [this](const std::string& unit, const std::string& message) {
        // The SDK's banner view goes first, while it is still known, so the next load makes the
        // only one; then the flags.
        sdk_.DestroyBanner(BannerId);
        EmitBannerFailed(unit, "FailedToLoad:" + message);
    };
    c.interstitialLoaded = [this](const std::string& unit) { EmitInterstitialLoaded(unit); };
    c.interstitialDisplayed = [this](const std::string& unit) { EmitInterstitialShown(unit); };
    c.interstitialClicked = [this](const std::string& unit) { OnInterstitialClicked.Raise(unit); };
    c.interstitialHidden = [this](const std::string& unit) { EmitInterstitialHidden(unit); };
    c.interstitialRevenuePaid = [this](const std::string& unit, const Simulated::AdInfo& info) {
        OnInterstitialRevenuePaid.Raise(unit, MakeRevenue(info, AdType::Interstitial));
    };
    // The prefix tells a failed load from a failed display. A load answered before initialisation,
    // for example, arrives as "FailedToLoad:SdkNotInitialized".
    c.interstitialLoadFailed = [this](const std::string& unit, const std::string& m) { EmitInterstitialFailed(unit, "FailedToLoad:" + m); };
    c.interstitialDisplayFailed = [this](const std::string& unit, const std::string& m) { EmitInterstitialFailedToPlay(unit, "FailedToPlay:" + m); };
    c.rewardedLoaded = [this](const std::string& unit) { EmitRewardedAdLoaded(unit); };
    c.rewardedDisplayed = [this](const std::string& unit) { EmitRewardedAdShown(unit); };
    c.rewardedClicked = [this](const std::string& unit) { OnRewardedAdClicked.Raise(unit); };
    c.rewardedHidden = [this](const std::string& unit) { EmitRewardedAdHidden(unit); };
    c.rewardedReceivedReward = [this](const std::string& unit, const std::string& label, int amount) {
        OnRewardedAdReceivedReward.Raise(unit, AdReward{label, static_cast<float>(amount)});
    };
    c.rewardedRevenuePaid = [this](const std::string& unit, const Simulated::AdInfo& info) {
        OnRewardedAdRevenuePaid.Raise(unit, MakeRevenue(info, AdType::Rewarded));
    };
    c.rewardedLoadFailed = [this](const std::string& unit, const std::string& m) { EmitRewardedAdFailed(unit, "FailedToLoad:" + m); };
    c.rewardedDisplayFailed = [this](const std::string& unit, const std::string& m) { EmitRewardedAdFailedToPlay(unit, "FailedToPlay:" + m); };
    sdk_.SetCallbacks(std::move(c));
    // Without a manager the key is empty, and the network then logs an error and never reports
    // initialized.
    sdk_.Initialize(Manager() ? Manager()->MediationSdkAccessKey() : std::string());
}

void MediationSdkAdMediation::LoadBanner(AdPosition position) {
    sdk_.CreateBanner(BannerId, SdkBannerPosition(position));
    if (AdManager* manager = Manager()) {
        // The colour is read as four components, so the manager's vector must hold at least four.
        const std::vector<float>& c = manager->BannerBackgroundColor();
        sdk_.SetBannerBackgroundColor(c[0], c[1], c[2], c[3]);
    }
    // The new banner counts as not loaded until the SDK answers; whether it is shown is carried
    // over.
    SetBannerFlags(false, IsBannerShown());
}

// The request reaches the SDK even while the banner is loading. The network remembers it and draws
// the banner once the load succeeds, but the flags change here only for a banner already loaded.
void MediationSdkAdMediation::ShowBanner() {
    sdk_.ShowBanner(BannerId);
    if (IsBannerLoaded()) SetBannerFlags(true, true);
}

void MediationSdkAdMediation::HideBanner() { sdk_.HideBanner(BannerId); }

void MediationSdkAdMediation::DestroyBanner() {
    if (!IsBannerLoaded()) return;
    sdk_.DestroyBanner(BannerId);
    SetBannerFlags(false, false);
}

}  // namespace VedazEvarav::Ads
