#pragma once
// The framework's single entry point for advertising: a banner, interstitials and rewarded
// adverts through an adapter (AdMediation) over a mediation SDK. It decides whether an advert may
// be shown (availability, consent, ad-removing purchases, show conditions, load state, network),
// serves ad loads from a queue at most one per period, reloads after each showing or failure,
// counts impressions, reports each step to analytics, and turns the adapter's answers into the
// caller's callbacks.
//
// Threads: everything is called on the main thread, and every callback is made on the main
// thread: the adapter's events, which may come from the SDK's threads, are handed over through
// MainThreadActionContainer and handled at the next frame. No store, event or analytics call is
// made off the main thread.
//
// Each show calls exactly one of its callbacks, once: a refusal at once (inside the call), an
// advert that played when it closes or fails to play. A show while an advert of the same kind is
// still on screen fails at once through its own callback (FailedToPlay); the first caller keeps
// its callbacks.
//
// The manager is a settings asset (content/settings/AdManager.json) and joins the run through
// Connect; the consent flow then starts the adapter and its ad units (Connect does so itself with
// Services::startsAdUnits).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/framework/ads/ad_mediation.h"
#include "game/framework/ads/ad_services.h"
#include "game/framework/ads/ad_types.h"
#include "game/framework/ads/conditions/condition.h"
#include "game/framework/ads/priority_queue.h"
#include "game/kit/engine_time_span.h"
#include "game/kit/game_event.h"

namespace engine {
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::Ads {

class AdManagerHost;
class BannerBackground;

// The ad unit ids of one mediation type on one platform, as the settings file holds them.
struct AdMediationConfig {
    AdMediationType type = AdMediationType::MediationSdk;
    AdPlatform platform = AdPlatform::Android;
    std::string bannerId, interstitialId, rewardedVideoId;
    void Read(engine::SettingsReader& r);
};

// One step of an advert, for the run's report: "requested", "loaded", "shown", "closed",
// "rewarded", "refused" (detail: the error) and "failed" (detail: the adapter's text).
struct AdActivity {
    std::string what;
    AdType type = AdType::Interstitial;
    std::string key;
    std::string detail;
};

class AdManager final : public engine::SettingsObject<AdManager>, public engine::IInitializable, public Conditions::ConditionSources {
public:
    static constexpr const char* kAssetName = "AdManager";
    static constexpr const char* DefaultBannerAdKey = "default_banner";
    static constexpr const char* DefaultInterstitialAdKey = "default_interstitial";
    static constexpr const char* DefaultRewardBasedVideoAdKey = "default_reward";
    static constexpr const char* AdDataKey = "AdData";

    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(Error)>;
    using StartCallback = std::function<void()>;
    using RewardCallback = std::function<void(AdReward)>;

    // What the run supplies. No consent: its stand-in; no user data: no counts (no games played);
    // no analytics: nothing is sent; no store: the enciphered preferences.
    struct Services {
        AdConsent* consent = nullptr;
        AdPurchases* purchases = nullptr;  // none: no purchase manager
        AdUserData* userData = nullptr;
        AdAnalytics* analytics = nullptr;
        AdDataStore* dataStore = nullptr;
        // Whether the internet is reachable; the application status detector's probe when none.
        std::function<bool()> internetReachable;
        // The game configuration's debug switch (not the compiler's mode).
        bool developmentBuild = false;
        AdPlatform platform = AdPlatform::Android;
        // Makes the adapter for the chosen configuration; none gives the plain record, which shows
        // no adverts.
        std::function<std::unique_ptr<AdMediation>(const AdMediationConfig&)> makeAdapter;
        // Makes the dummy adapter of development builds; none: no dummy adverts.
        std::function<std::unique_ptr<AdMediation>()> makeDummyAdapter;
        // Connect starts the adapter and the ad units; off (the game's runs), the consent flow calls
        // InitAdMediation and InitAdUnits once consent allows.
        bool startsAdUnits = true;
        // Told each step of every advert (main thread).
        std::function<void(const AdActivity&)> observer;
    };

    AdManager();
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    void Read(engine::SettingsReader& r);
    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    // Joins the run: waits count `scene`'s scaled time, dates come from `clock`; loads the counters,
    // starts the load loop, then chooses the adapter and prepares the ad units. Both must outlive
    // the connection; Disconnect (or a new Connect) ends it: the adapter goes, and nothing pending
    // is called afterwards.
    void Connect(engine::Scene& scene, engine::WallClock& clock, Services services);
    void Disconnect();
    bool IsConnected() const { return scene_ != nullptr; }

    void InitAdMediation();
    void SetInitedAdMediation();
    void InitAdUnits();
    // Calls `action` once, on the main thread, when the adapter's SDK has reported its start-up
    // (on the next frame when it already has). Dropped when the connection ends first.
    void DoAfterSdkInitialized(std::function<void()> action);
    AdMediationType MediationType() const { return mediationType_; }
    // Dummy adverts stand in for the network (development builds).
    bool UsesDummyAds() const { return WantsDummyAds(); }
    bool IsInitingAdMediation() const { return isInitingAdMediation_; }
    bool IsInitedAdMediation() const { return isInitedAdMediation_; }
    bool IsInitedAdUnits() const { return isInitedAdUnits_; }
    AdMediation* Mediation() const { return adMediation_.get(); }
    const std::string& MediationSdkAccessKey() const { return mediationSdkAccessKey_; }
    const std::vector<float>& BannerBackgroundColor() const { return bannerBackgroundColor_; }

    // --- banner ---
    void ShowBanner(SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
    void ShowBanner(AdPosition position, SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
    void ShowBannerWithKey(const std::string& key, AdPosition position, SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
    void HideBanner();
    void DestroyBanner();
    // A product was bought: a banner on screen goes at once when an owned product stops banners.
    void OnProductsOwned();
    bool IsBannerShown() const { return adMediation_ && adMediation_->IsBannerShown(); }

    // --- interstitial ---
    void ShowInterstitial(SuccessCallback onSuccess = {}, FailureCallback onFailure = {}, StartCallback onStart = {});
    void ShowInterstitialWithKey(const std::string& key, SuccessCallback onSuccess = {}, FailureCallback onFailure = {},
                                 StartCallback onStart = {});
    Error EnsureCanShowInterstitial() { return EnsureCanShowInterstitial(DefaultInterstitialAdKey); }
    Error EnsureCanShowInterstitial(const std::string& key);
    bool IsInterstitialLoaded() const { return adMediation_ && adMediation_->IsInterstitialLoaded(); }
    // Dummy adverts only: closes the dummy interstitial.
    void HideInterstitial();

    // --- rewarded ---
    void ShowRewardBasedVideo(RewardCallback onSuccess = {}, FailureCallback onFailure = {}, StartCallback onStart = {});
    void ShowRewardBasedVideoWithKey(const std::string& key, RewardCallback onSuccess = {}, FailureCallback onFailure = {},
                                     StartCallback onStart = {});
    bool IsRewardBasedVideoLoaded() const { return adMediation_ && adMediation_->IsRewardedAdLoaded(); }
    // Dummy adverts only: closes the dummy rewarded advert, granting "Dummy" 1.0.
    void HideRewardBasedVideo();
    // An advert of that kind is on screen (its callbacks are pending).
    bool IsShowingInterstitial() const { return interstitialShowing_; }
    bool IsShowingRewardBasedVideo() const { return rewardShowing_; }

    // --- conditions ---
    bool ShouldShowAd(const std::string& key);
    void SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition);
    Conditions::ConditionPtr ConditionToShow(const std::string& key) const;

    // Ticks since the last interstitial closed / rewarded advert paid out; none: never, this run.
    std::optional<std::int64_t> GetTimeSpanFromLastInterstitial() const;
    std::int32_t GetTotalGamesOnLastInterstitial() const { return totalGamesOnLastInterstitial_; }
    std::optional<std::int64_t> GetTimeSpanFromLastRewardSuccess() const;
    std::int32_t GetTotalImpressionsOfInterstitials() const { return data_.TotalImpressionsOfInterstitials; }
    std::int32_t GetTotalImpressionsOfRewardedVideos() const { return data_.TotalImpressionsOfRewardedVideos; }

    // The device's advertising identifier, through the adapter (the simulated network stands in for
    // the platform): `onGotId` gets it on the main thread on a later frame, or "" with the error
    // logged as "ERROR: ...".
    void GetAdversitingID(std::function<void(std::string)> onGotId);
    void SaveData();
    void ResetData();

    // Raised on every interstitial start and rewarded impression.
    QuillonUtilities::GameEvent<AdImpressionEventArgs> AdImpressionEvent;

    // Queued load requests not yet served.
    std::size_t QueuedLoads() const { return adLoadQueue_.Count(); }
    bool IsAvailable() const { return isAvailable_; }
    void SetIsAvailable(bool available) { isAvailable_ = available; }
    AdPosition BannerPosition() const { return bannerPosition_; }

    // --- ConditionSources ---
    std::int32_t TotalGames() const override;
    std::int32_t GamesSinceOpen() const override;
    std::optional<std::int64_t> TicksSinceInstall() const override;
    std::optional<std::int64_t> TicksSinceLastInterstitial() const override { return GetTimeSpanFromLastInterstitial(); }
    std::optional<std::int64_t> TicksSinceLastRewardSuccess() const override { return GetTimeSpanFromLastRewardSuccess(); }
    std::int32_t TotalGamesOnLastInterstitial() const override { return totalGamesOnLastInterstitial_; }
    double GameTimeSinceStart() const override;
    float NextRandom01() override;

private:
    friend class AdManagerHost;

    void LoadBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ServeOneLoad();
    void After(const EngineTimeSpan& span, std::function<void()> action);
    void Subscribe(AdMediation& mediation);
    // Hands `action` to the main thread; it is dropped when this connection has ended by then.
    void Hand(std::function<void()> action);
    void Send(const std::string& name, AdAnalytics::Parameters parameters = {});
    void Report(const std::string& what, AdType type, const std::string& key, const std::string& detail = {});
    void CountImpression(AdType type);
    void ShiftTimesAfterSuspension(double seconds);
    double Now() const;
    bool OwnsAny(const std::vector<std::string>& productIds) const;
    bool InternetReachable() const;
    bool WantsDummyAds() const;

    // Adapter events, on the main thread.
    void OnBannerLoaded();
    void OnBannerFailed(const std::string& error);
    void OnBannerClicked();
    void OnInterstitialLoaded();
    void OnInterstitialClicked();
    void OnInterstitialHidden();
    void OnInterstitialFailedToPlay(const std::string& error);
    void OnInterstitialFailedToLoad(const std::string& error);
    void OnRewardedAdLoaded();
    void OnRewardedAdShown();
    void OnRewardedAdReceivedReward(const AdReward& reward);
    void OnRewardedAdClicked();
    void OnRewardedAdHidden();
    void OnRewardedAdFailedToPlay(const std::string& error);
    void OnRewardedAdFailedToLoad(const std::string& error);

    // Settings.
    std::string mediationSdkAccessKey_;
    bool isAvailable_ = true;
    EngineTimeSpan intervalToRerequest_{TimeUnit::Seconds, 1};
    EngineTimeSpan intervalToRerequestForFailed_{TimeUnit::Seconds, 10};
    EngineTimeSpan intervalAdLoadCorutine_{TimeUnit::Seconds, 5};
    bool setsDefaultConditions_ = true;
    AdMediationType mediationType_ = AdMediationType::MediationSdk;
    std::vector<AdMediationConfig> configurations_;
    std::vector<AdMediationConfig> testConfigurations_;
    bool usesBanner_ = true;
    std::vector<std::string> productIdsForStopLoadingBanner_;
    bool showsBannerOnOpen_ = true;
    AdPosition bannerPosition_ = AdPosition::BottomCenter;
    std::vector<float> bannerBackgroundColor_{1, 1, 1, 1};  // RGBA
    bool usesInterstitial_ = true;
    std::vector<std::string> productIdsForStopLoadingInterstitial_;
    bool usesRewardBasedVideo_ = true;
    std::vector<std::string> productIdsForStopLoadingRewardBasedVideo_;
    bool showsDebugLog_ = false;
    AdMode modeInDevelopmentBuild_ = AdMode::LocalDummy;
    std::int32_t loadPriorityBanner_ = 1, loadPriorityInterstitial_ = 2, loadPriorityReward_ = 3;

    // State.
    bool initialized_ = false;
    engine::Scene* scene_ = nullptr;
    engine::WallClock* clock_ = nullptr;
    Services services_;
    std::unique_ptr<ConsentStandIn> consentStandIn_;
    std::unique_ptr<AdDataStore> defaultDataStore_;
    std::shared_ptr<int> connection_;  // a weak copy travels with every handed-over action
    engine::Handle<AdManagerHost> host_;
    std::unique_ptr<AdMediation> adMediation_;
    std::vector<std::unique_ptr<AdMediation>> retiredMediations_;
    bool isInitingAdMediation_ = false, isInitedAdMediation_ = false, isInitedAdUnits_ = false;
    std::vector<std::function<void()>> afterSdkInitialized_;  // main thread only

    std::string bannerKey_;
    SuccessCallback onSuccessBanner_;
    FailureCallback onFailureBanner_;
    bool bannerRequested_ = false;
    engine::Handle<BannerBackground> bannerBackground_;

    std::string interstitialKey_;
    SuccessCallback onSuccessInterstitial_;
    FailureCallback onFailureInterstitial_;
    bool isInterstitialClicked_ = false;
    bool interstitialShowing_ = false;

    std::string rewardKey_;
    RewardCallback onSuccessRewardBasedVideo_;
    FailureCallback onFailureRewardBasedVideo_;
    std::optional<AdReward> reward_;
    bool isRewardBasedVideoClicked_ = false;
    bool rewardShowing_ = false;

    std::map<std::string, Conditions::ConditionPtr, std::less<>> conditionsToShow_;
    // Unix seconds; none: not yet in this run.
    std::optional<double> datetimeOnLastInterstitial_;
    std::int32_t totalGamesOnLastInterstitial_ = 0;
    std::optional<double> datetimeOnLastRewardSuccess_;
    std::optional<double> suspendedAt_;
    AdData data_;
    PriorityQueue adLoadQueue_;
    QuillonUtilities::ListenerId suspendListener_ = 0, resumeListener_ = 0;
};

}  // namespace VedazEvarav::Ads
