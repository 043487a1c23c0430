/*
 * Runs the banners, interstitials and rewarded videos of a game on top of one AdMediation adapter.
 * Connect binds the scene, clock and services, InitAdMediation picks and starts the adapter, and
 * InitAdUnits prepares the enabled formats; showing is refused until that has happened. Loads wait
 * in a priority queue that ServeOneLoad empties one at a time. Show calls pass a chain of checks,
 * store the caller's callbacks and hand over to the adapter, whose events come back through Hand
 * to the On... methods. Those methods settle the callbacks, send analytics, report to the observer
 * and schedule the next full-screen load.
 */
#include "game/framework/ads/ad_manager.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/settings_reader.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/ads/ad_manager_host.h"
#include "game/framework/ads/banner_background.h"
#include "game/framework/ads/conditions/condition_factory.h"
#include "game/framework/ads/encrypted_ad_data_store.h"
#include "game/kit/application_status_detector.h"
#include "game/kit/main_thread_action_container.h"
#include "game/kit/routine_extensions.h"
#include "game/kit/time_span_setting.h"

namespace VedazEvarav::Conditions {
// The manager itself is the source of facts for the conditions: game counts, ticks since the last
// adverts, time and random numbers come from the small getters at the end of its implementation.
ConditionSources& RunConditionSources() { return Ads::AdManager::Instance(); }
}  // namespace VedazEvarav::Conditions

namespace VedazEvarav::Ads {
namespace {

// One tick is 100 nanoseconds, so a second holds ten million of them.
constexpr double kTicksPerSecond = 1e7;

// Turns a moment in seconds into elapsed ticks, rounded to the nearest one: a moment of 100.0 and
// a now of 102.5 give 25,000,000. A moment that was never recorded gives nullopt, not zero, so
// "never happened" stays distinct from "just now".
std::optional<std::int64_t> TicksSince(const std::optional<double>& moment, double now) {
    if (!moment) return std::nullopt;
    return static_cast<std::int64_t>(std::llround((now - *moment) * kTicksPerSecond));
}

// Fixed three decimals for analytics and logs: 12.3456 becomes "12.346".
std::string SecondsText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// Android is the starting value before the field is read, whatever platform the config held
// earlier. The names on the left are the spellings the settings must use.
AdPlatform ReadPlatform(engine::SettingsReader& r) {
    AdPlatform platform = AdPlatform::Android;
    r.Field("platform", platform, {{"Android", AdPlatform::Android}, {"IPhonePlayer", AdPlatform::IPhonePlayer}});
    return platform;
}

}  // namespace


void AdMediationConfig::Read(engine::SettingsReader& r) {
    r.Field("type", type,
            {{"Dummy", AdMediationType::Dummy},
             {"LegacyWaterfall", AdMediationType::LegacyWaterfall},
             {"MediationSdk", AdMediationType::MediationSdk},
             {"Waterfall", AdMediationType::Waterfall},
             {"NetworkOpenBidding", AdMediationType::NetworkOpenBidding}});
    platform = ReadPlatform(r);
    r.Field("bannerId", bannerId);
    r.Field("interstitialId", interstitialId);
    r.Field("rewardedVideoId", rewardedVideoId);
}

AdManager::AdManager() = default;

AdManager::~AdManager() { Disconnect(); }

// Loads the settings into members that already hold values. The numbers read here take effect
// later: the load loop interval at Connect, the priorities when a load is queued, the rerequest
// intervals when a full-screen advert closes or fails.
void AdManager::Read(engine::SettingsReader& r) {
    r.Field("mediationSdkAccessKey", mediationSdkAccessKey_);
    r.Field("isAvailable", isAvailable_);
    // The time spans are read through wrappers seeded with the current members, and the results
    // are copied back below once the three reads are done.
    TimeSpanSetting rerequest{intervalToRerequest_}, rerequestFailed{intervalToRerequestForFailed_}, loop{intervalAdLoadCorutine_};
    r.Field("intervalToRerequest", rerequest);
    r.Field("intervalToRerequestForFailed", rerequestFailed);
    r.Field("intervalAdLoadCorutine", loop);
    intervalToRerequest_ = rerequest.span;
    intervalToRerequestForFailed_ = rerequestFailed.span;
    intervalAdLoadCorutine_ = loop.span;
    r.Field("setsDefaultConditions", setsDefaultConditions_);
    r.Field("mediationType", mediationType_,
            {{"Dummy", AdMediationType::Dummy},
             {"LegacyWaterfall", AdMediationType::LegacyWaterfall},
             {"MediationSdk", AdMediationType::MediationSdk},
             {"Waterfall", AdMediationType::Waterfall},
             {"NetworkOpenBidding", AdMediationType::NetworkOpenBidding}});
    r.Field("configurations", configurations_);
    r.Field("testConfigurations", testConfigurations_);
    r.Field("usesBanner", usesBanner_);
    r.Field("productIdsForStopLoadingBanner", productIdsForStopLoadingBanner_);
    r.Field("showsBannerOnOpen", showsBannerOnOpen_);
    r.Field("bannerPosition", bannerPosition_,
            {{"TopLeft", AdPosition::TopLeft},
             {"TopCenter", AdPosition::TopCenter},
             {"TopRight", AdPosition::TopRight},
             {"Centered", AdPosition::Centered},
             {"BottomLeft", AdPosition::BottomLeft},
             {"BottomCenter", AdPosition::BottomCenter},
             {"BottomRight", AdPosition::BottomRight}});
    r.Field("bannerBackgroundColor", bannerBackgroundColor_);
    // OnBannerLoaded indexes this vector from 0 to 3 without checking its size, so exactly four
    // numbers must leave this method. A shorter or longer list is replaced by opaque white as a
    // whole, not padded or cut.
    if (bannerBackgroundColor_.size() != 4) {
        engine::Log::Error("AdManager.json: field bannerBackgroundColor must hold 4 numbers (RGBA); white is used");
        bannerBackgroundColor_ = {1, 1, 1, 1};
    }
    r.Field("usesInterstitial", usesInterstitial_);
    r.Field("productIdsForStopLoadingInterstitial", productIdsForStopLoadingInterstitial_);
    r.Field("usesRewardBasedVideo", usesRewardBasedVideo_);
    r.Field("productIdsForStopLoadingRewardBasedVideo", productIdsForStopLoadingRewardBasedVideo_);
    r.Field("showsDebugLog", showsDebugLog_);
    r.Field("modeInDevelopmentBuild", modeInDevelopmentBuild_,
            {{"MediationTestAds", AdMode::MediationTestAds}, {"SameAsRelease", AdMode::SameAsRelease}, {"LocalDummy", AdMode::LocalDummy}});
    r.Field("loadPriorityBanner", loadPriorityBanner_);
    r.Field("loadPriorityInterstitial", loadPriorityInterstitial_);
    r.Field("loadPriorityReward", loadPriorityReward_);
    r.ReportUnknownFields();
}

// Runs its body once per manager; later calls return at once, and Connect calls it if nobody has.
// The default condition goes through SetConditionToShow and so replaces one set earlier for the
// same key. A caller with its own condition for the default interstitial key should set it after
// Init, or turn setsDefaultConditions off.
void AdManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    isInitedAdMediation_ = false;
    isInitedAdUnits_ = false;
    if (setsDefaultConditions_) {
        SetConditionToShow(DefaultInterstitialAdKey, Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds());
    }
}

// --- connection ------------------------------------------------------------------------------------

void AdManager::Connect(engine::Scene& scene, engine::WallClock& clock, Services services) {
    // A second Connect first tears the previous one down, so listeners, host object and adapter
    // are not doubled. On a manager that is not connected this does nothing.
    Disconnect();
    if (!initialized_) Init();
    // The scene and the clock are kept as bare pointers. Both must outlive the connection, because
    // Disconnect still uses the scene to destroy the objects created here.
    scene_ = &scene;
    clock_ = &clock;
    services_ = std::move(services);
    if (!services_.consent) services_.consent = (consentStandIn_ = std::make_unique<ConsentStandIn>()).get();
    if (!services_.dataStore) services_.dataStore = (defaultDataStore_ = std::make_unique<EncryptedAdDataStore>()).get();
    // A fresh token for this connection; its value has no meaning. Hand keeps weak references to
    // it and uses them to tell whether the connection that queued an action still exists.
    connection_ = std::make_shared<int>(0);

    // The counters.
    data_ = AdData{};
    if (auto text = services_.dataStore->Load(AdDataKey)) {
        bool ok = false;
        data_ = AdData::FromJsonText(*text, ok);
        if (!ok) engine::Log::Warning("AdManager: the stored AdData cannot be read; the counters start from zero");
    }

    MainThreadActionContainer::Instance();
    engine::GameObject& hostObject = scene.CreateObject("AdManager");
    // Adverts and the load loop span scene changes, so the host object must survive them.
    // Disconnect destroys it explicitly.
    engine::SceneLoader::Of(scene).DontDestroyOnLoad(hostObject);
    AdManagerHost& host = hostObject.AddComponent<AdManagerHost>();
    host.Bind(*this);
    host_ = engine::Handle<AdManagerHost>(&host);
    host.StartLoadLoop(intervalAdLoadCorutine_.ToTotalSeconds());

    suspendListener_ = ApplicationStatusDetector::OnSuspend.Add([this] { suspendedAt_ = Now(); });
    resumeListener_ = ApplicationStatusDetector::OnResume.Add([this] {
        if (suspendedAt_) ShiftTimesAfterSuspension(Now() - *suspendedAt_);
        suspendedAt_.reset();
    });

    // Without a consent flow to start them, the adapter and its units start here.
    if (services_.startsAdUnits) {
        InitAdMediation();
        InitAdUnits();
    }
}

// Undoes Connect in an order that leaves no live pointer to a dead object. The scene pointer
// doubles as the "connected" mark, so repeated calls and the destructor are harmless. Conditions,
// the times of the last adverts and the initialized_ flag are kept for a later Connect. Pending
// show callbacks are dropped without being called.
void AdManager::Disconnect() {
    if (!scene_) return;
    if (suspendListener_) ApplicationStatusDetector::OnSuspend.Remove(suspendListener_);
    if (resumeListener_) ApplicationStatusDetector::OnResume.Remove(resumeListener_);
    suspendListener_ = resumeListener_ = 0;
    // Releasing the token makes the actions still queued by Hand expire. They capture the manager
    // and would otherwise run against an adapter and services that are gone.
    connection_.reset();
    if (AdManagerHost* host = host_.Get()) scene_->DestroyImmediate(host->GetGameObject());
    host_ = {};
    if (BannerBackground* backdrop = bannerBackground_.Get()) scene_->DestroyImmediate(backdrop->GetGameObject());
    bannerBackground_ = {};
    adMediation_.reset();
    retiredMediations_.clear();
    adLoadQueue_.Clear();
    isInitingAdMediation_ = isInitedAdMediation_ = isInitedAdUnits_ = false;
    afterSdkInitialized_.clear();
    onSuccessBanner_ = {};
    onFailureBanner_ = {};
    onSuccessInterstitial_ = {};
    onFailureInterstitial_ = {};
    onSuccessRewardBasedVideo_ = {};
    onFailureRewardBasedVideo_ = {};
    interstitialShowing_ = rewardShowing_ = false;
    reward_.reset();
    scene_ = nullptr;
    clock_ = nullptr;
    services_ = {};
    consentStandIn_.reset();
    defaultDataStore_.reset();
}

// Defers an action to the main thread's update. The token is checked when the action runs, not
// when it is queued: after a Disconnect it is skipped, and a following Connect does not revive it
// because that creates a new token. An action handed over while disconnected never runs.
void AdManager::Hand(std::function<void()> action) {
    MainThreadActionContainer::AddActionOnUpdate([alive = std::weak_ptr<int>(connection_), action = std::move(action)] {
        if (alive.lock()) action();
    });
}

// Delays an action on the host object. Without a host, that is while disconnected, the action is
// dropped.
void AdManager::After(const EngineTimeSpan& span, std::function<void()> action) {
    AdManagerHost* host = host_.Get();
    if (!host) return;
    RoutineExtensions::DoAfterSeconds(*host, span.ToTotalSeconds(), std::move(action));
}

// Wall-clock seconds in Unix time, or 0 while no clock is connected.
double AdManager::Now() const { return clock_ ? clock_->NowUnixSeconds() : 0.0; }

void AdManager::Send(const std::string& name, AdAnalytics::Parameters parameters) {
    if (services_.analytics) services_.analytics->SendEvent(name, parameters);
}

// Tells the optional observer about a step in the life of an advert. The words in use are
// requested, refused, loaded, shown, failed, closed and rewarded; code that listens depends on
// these spellings.
void AdManager::Report(const std::string& what, AdType type, const std::string& key, const std::string& detail) {
    if (services_.observer) services_.observer({what, type, key, detail});
}

// True when the player owns at least one of the listed products. An empty list or a missing
// purchase service counts as owning nothing, so adverts stay on.
bool AdManager::OwnsAny(const std::vector<std::string>& productIds) const {
    return services_.purchases && !productIds.empty() && services_.purchases->HasAnyOfProduct(productIds);
}

// To be called after a purchase. Just the banner needs action, since it may be on screen at that
// moment; interstitials and rewarded videos check ownership themselves when a show is asked for.
void AdManager::OnProductsOwned() {
    if (!OwnsAny(productIdsForStopLoadingBanner_)) return;
    HideBanner();
    DestroyBanner();
}

// A function in the services takes precedence over the platform's own network check.
bool AdManager::InternetReachable() const {
    return services_.internetReachable ? services_.internetReachable() : ApplicationStatusDetector::HasNetworkConnection();
}

// Both ways of asking for dummy adverts count in development builds alone. In a release build this
// is false even when the mediation type is Dummy.
bool AdManager::WantsDummyAds() const {
    return services_.developmentBuild && (mediationType_ == AdMediationType::Dummy || modeInDevelopmentBuild_ == AdMode::LocalDummy);
}

// --- start-up --------------------------------------------------------------------------------------

void AdManager::InitAdMediation() {
    if (isInitingAdMediation_ || isInitedAdMediation_ || !scene_) return;
    isInitingAdMediation_ = true;
    const bool testAds = services_.developmentBuild && modeInDevelopmentBuild_ == AdMode::MediationTestAds;
    const std::vector<AdMediationConfig>& candidates = testAds ? testConfigurations_ : configurations_;
    const AdMediationConfig* chosen = nullptr;
    // The first entry that matches both platform and mediation type wins, so a duplicate further
    // down has no effect.
    for (const AdMediationConfig& c : candidates) {
        if (c.platform == services_.platform && c.type == mediationType_) {
            chosen = &c;
            break;
        }
    }
    // Declared outside the if below because chosen may point at it until the adapter has been
    // built. With these placeholder ids a wrong configuration shows up as an error in the log, and
    // start-up goes on.
    AdMediationConfig unexpected{mediationType_, services_.platform, "unexpected", "unexpected", "unexpected"};
    if (!chosen) {
        engine::Log::Error("AdManager: You must set valid ids.");
        chosen = &unexpected;
    }
    // The factory in the services may be missing or may return null; either way the
    // NetworkOpenBidding adapter is built from the same ids.
    adMediation_ = services_.makeAdapter ? services_.makeAdapter(*chosen) : nullptr;
    if (!adMediation_) {
        adMediation_ = std::make_unique<NetworkOpenBiddingAdMediation>(chosen->type, chosen->platform, chosen->bannerId, chosen->interstitialId,
                                                                       chosen->rewardedVideoId);
    }
    adMediation_->Trim();
    // Handlers are attached before InitSdk, so an event raised during that call is already heard.
    Subscribe(*adMediation_);
    adMediation_->InitSdk();
    if (WantsDummyAds() && services_.makeDummyAdapter) {
        if (auto dummy = services_.makeDummyAdapter()) {
            // The real adapter has been started too, and is moved aside instead of destroyed; it
            // stays alive until Disconnect. From here on the loads, shows and hides go to the
            // dummy, because adMediation_ now refers to it.
            retiredMediations_.push_back(std::move(adMediation_));
            adMediation_ = std::move(dummy);
            Subscribe(*adMediation_);
            adMediation_->InitSdk();
        }
    }
    engine::Log::Info("AdManager.InitAdMediation: " + ToString(adMediation_->Type));
}

void AdManager::SetInitedAdMediation() {
    isInitingAdMediation_ = false;
    isInitedAdMediation_ = true;
    // May come from the SDK's thread: the waiters run on the main thread.
    Hand([this] {
        // The list is moved to a local before the loop, so the actions cannot change the vector
        // being walked. One that calls DoAfterSdkInitialized finds the flag already set, and its
        // action is handed over separately.
        std::vector<std::function<void()>> waiting = std::move(afterSdkInitialized_);
        afterSdkInitialized_.clear();
        for (auto& action : waiting) action();
    });
}

// Runs the action on a later main-thread update if the SDK is ready, otherwise keeps it until
// SetInitedAdMediation. It is never called inside this method, so a caller sees the same timing in
// both cases. An empty action, or one given while disconnected, is ignored.
void AdManager::DoAfterSdkInitialized(std::function<void()> action) {
    if (!action || !scene_) return;
    if (isInitedAdMediation_) Hand(std::move(action));
    else afterSdkInitialized_.push_back(std::move(action));
}

// Prepares the formats switched on in the settings; needs the adapter from InitAdMediation.
// Interstitials and rewarded videos get their first load queued at once, unless an owned product
// makes them pointless. A banner is loaded when somebody asks to show it.
void AdManager::InitAdUnits() {
    if (isInitedAdUnits_ || !adMediation_) return;
    engine::Log::Info("AdManager.InitAdUnits: " + ToString(adMediation_->Type));
    MainThreadActionContainer::Instance();
    if (usesBanner_) adMediation_->InitBanner();
    if (usesInterstitial_) {
        adMediation_->InitInterstitial();
        if (!OwnsAny(productIdsForStopLoadingInterstitial_)) LoadInterstitial();
    }
    if (usesRewardBasedVideo_) {
        adMediation_->InitRewardedAd();
        if (!OwnsAny(productIdsForStopLoadingRewardBasedVideo_)) LoadRewardedAd();
    }
    // Must be set before the banner call below, which would otherwise be refused with
    // NotInitedYet.
    isInitedAdUnits_ = true;
    if (usesBanner_ && showsBannerOnOpen_) ShowBannerWithKey(DefaultBannerAdKey, bannerPosition_);
}

// Routes the adapter's events to the manager. Each handler does nothing but pass its work to Hand,
// so the On... methods run on the main thread and are skipped after a Disconnect. Error texts,
// rewards and revenue are captured by copy, because the references end with the event while the
// action runs later. The first string of each event is not used.
void AdManager::Subscribe(AdMediation& m) {
    m.SetManager(this);
    m.OnBannerLoaded.Add([this](const std::string&) { Hand([this] { OnBannerLoaded(); }); });
    m.OnBannerClicked.Add([this](const std::string&) { Hand([this] { OnBannerClicked(); }); });
    m.OnBannerFailed.Add([this](const std::string&, const std::string& e) { Hand([this, e] { OnBannerFailed(e); }); });
    // The three formats share one revenue handler, as the record is forwarded unchanged.
    auto revenue = [this](const std::string&, const AdRevenue& r) {
        Hand([this, r] {
            if (services_.analytics) services_.analytics->SendAdRevenueEvent(r);
        });
    };
    m.OnBannerRevenuePaid.Add(revenue);
    m.OnInterstitialRevenuePaid.Add(revenue);
    m.OnRewardedAdRevenuePaid.Add(revenue);
    m.OnInterstitialLoaded.Add([this](const std::string&) { Hand([this] { OnInterstitialLoaded(); }); });
    // Logs and nothing more: an interstitial impression is counted in ShowInterstitialWithKey.
    // Rewarded videos differ, being counted in OnRewardedAdShown. Counting here as well would
    // count interstitials twice.
    m.OnInterstitialShown.Add([this](const std::string&) {
        Hand([this] {
            if (showsDebugLog_ && services_.developmentBuild) engine::Log::Info("EventShowInterstitial: " + interstitialKey_);
        });
    });
    m.OnInterstitialClicked.Add([this](const std::string&) { Hand([this] { OnInterstitialClicked(); }); });
    m.OnInterstitialHidden.Add([this](const std::string&) { Hand([this] { OnInterstitialHidden(); }); });
    m.OnInterstitialFalied.Add([this](const std::string&, const std::string& e) { Hand([this, e] { OnInterstitialFailedToLoad(e); }); });
    m.OnInterstitialFailedToPlay.Add([this](const std::string&, const std::string& e) { Hand([this, e] { OnInterstitialFailedToPlay(e); }); });
    m.OnRewardedAdLoaded.Add([this](const std::string&) { Hand([this] { OnRewardedAdLoaded(); }); });
    m.OnRewardedAdShown.Add([this](const std::string&) { Hand([this] { OnRewardedAdShown(); }); });
    m.OnRewardedAdClicked.Add([this](const std::string&) { Hand([this] { OnRewardedAdClicked(); }); });
    m.OnRewardedAdHidden.Add([this](const std::string&) { Hand([this] { OnRewardedAdHidden(); }); });
    m.OnRewardedAdReceivedReward.Add([this](const std::string&, const AdReward& r) { Hand([this, r] { OnRewardedAdReceivedReward(r); }); });
    m.OnRewardedAdFailed.Add([this](const std::string&, const std::string& e) { Hand([this, e] { OnRewardedAdFailedToLoad(e); }); });
    m.OnRewardedAdFailedToPlay.Add([this](const std::string&, const std::string& e) { Hand([this, e] { OnRewardedAdFailedToPlay(e); }); });
}

// --- the load queue --------------------------------------------------------------------------------

void AdManager::LoadBanner() {
    // The priority is fixed when the load is queued, but the position is read when it is served,
    // so a later ShowBanner with another position also affects a load still waiting.
    adLoadQueue_.Enqueue({loadPriorityBanner_, [this] {
                              if (adMediation_) adMediation_->LoadBanner(bannerPosition_);
                          }});
}

void AdManager::LoadInterstitial() {
    // The start event is sent when the load is served, not when it is queued, so waiting time in
    // the queue is not measured as loading time.
    adLoadQueue_.Enqueue({loadPriorityInterstitial_, [this] {
                              if (!adMediation_) return;
                              adMediation_->LoadInterstitial();
                              Send("ad_interstitial_starttoload");
                          }});
}

void AdManager::LoadRewardedAd() {
    adLoadQueue_.Enqueue({loadPriorityReward_, [this] {
                              if (!adMediation_) return;
                              adMediation_->LoadRewardedAd();
                              Send("ad_reward_starttoload");
                          }});
}

// Serves at most one load per call, which spreads the requests over time. How long a load waits
// therefore depends on how often this is called and on the loads ranked ahead of it.
void AdManager::ServeOneLoad() {
    if (auto next = adLoadQueue_.Dequeue()) {
        if (next->Action) next->Action();
    }
}

// --- banner ----------------------------------------------------------------------------------------

void AdManager::ShowBanner(SuccessCallback onSuccess, FailureCallback onFailure) {
    ShowBannerWithKey(DefaultBannerAdKey, bannerPosition_, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowBanner(AdPosition position, SuccessCallback onSuccess, FailureCallback onFailure) {
    ShowBannerWithKey(DefaultBannerAdKey, position, std::move(onSuccess), std::move(onFailure));
}

// Checks whether a banner may be asked for, then queues a load; the banner appears in
// OnBannerLoaded. The first failed check decides the error: with consent undecided and a product
// owned, the caller gets NotDecidedConsent. A refusal leaves an earlier request and its callbacks
// untouched.
void AdManager::ShowBannerWithKey(const std::string& key, AdPosition position, SuccessCallback onSuccess, FailureCallback onFailure) {
    Error error = Error::None;
    if (!isAvailable_ || !usesBanner_) error = Error::NotAvailable;
    else if (!services_.consent || !services_.consent->IsDecided()) {
        // Starts the consent flow and still refuses; the request is not remembered, so the caller
        // has to ask again after the decision.
        if (services_.consent) services_.consent->Init();
        error = Error::NotDecidedConsent;
    } else if (OwnsAny(productIdsForStopLoadingBanner_)) error = Error::SkippedByProduct;
    else if (!isInitedAdUnits_) error = Error::NotInitedYet;
    else if (!ShouldShowAd(key)) error = Error::SkippedByConditionToShow;
    if (error != Error::None) {
        Report("refused", AdType::Banner, key, ToString(error));
        if (onFailure) onFailure(error);
        return;
    }
    Report("requested", AdType::Banner, key);
    bannerKey_ = key;
    onSuccessBanner_ = std::move(onSuccess);
    onFailureBanner_ = std::move(onFailure);
    bannerPosition_ = position;
    // Marks that somebody still wants the banner. OnBannerLoaded shows nothing without it, and
    // hiding, destroying or a failed load clears it.
    bannerRequested_ = true;
    LoadBanner();
}

void AdManager::OnBannerLoaded() {
    if (showsDebugLog_ && services_.developmentBuild) engine::Log::Info("OnBannerLoaded: " + bannerKey_);
    Report("loaded", AdType::Banner, bannerKey_);
    // A banner hidden while its load was under way is reported as loaded and then left off the
    // screen. The flag stays set after a showing, so a further load event shows and reports the
    // banner again.
    if (!bannerRequested_ || !adMediation_) return;
    adMediation_->ShowBanner();
    Send("ad_banner_show", {{"ad_key", bannerKey_}});
    Report("shown", AdType::Banner, bannerKey_);
    // The callback is taken out and the members are emptied before it is called at the end, so it
    // can request another banner without its new callbacks being wiped.
    SuccessCallback success = std::move(onSuccessBanner_);
    onSuccessBanner_ = {};
    onFailureBanner_ = {};
    if (adMediation_->ShouldShowHyperCommonBannerBackground() && scene_) {
        // The backdrop is created on first use and reused afterwards; DestroyBanner resets the
        // handle, so the next banner gets a new one.
        if (!bannerBackground_.Get()) bannerBackground_ = engine::Handle<BannerBackground>(&BannerBackground::Create(*scene_, "BannerBackground"));
        BannerDevice device;
        device.platform = services_.platform;
        device.dummyInterstitials = adMediation_->Type == AdMediationType::Dummy;
        device.mediationType = mediationType_;
        const std::vector<float>& c = bannerBackgroundColor_;
        // The height in density-independent units times the density gives pixels: 50 at a density
        // of 2 makes 100. Read guarantees the four colour entries.
        bannerBackground_.Get()->Show({c[0], c[1], c[2], c[3]}, bannerPosition_, BannerHeightDp(device) * device.density);
    }
    if (success) success();
}

void AdManager::OnBannerFailed(const std::string& error) {
    if (showsDebugLog_ && services_.developmentBuild) engine::Log::Info("OnBannerFailed: " + bannerKey_ + " error: " + error);
    Report("failed", AdType::Banner, bannerKey_, error);
    FailureCallback failure = std::move(onFailureBanner_);
    onSuccessBanner_ = {};
    onFailureBanner_ = {};
    // Withdraws the request, so a load that succeeds later does not put up a banner whose caller
    // was told it had failed.
    bannerRequested_ = false;
    if (failure) failure(Error::FailedToLoad);
}

void AdManager::OnBannerClicked() { Send("ad_banner_click", {{"ad_key", bannerKey_}}); }

// Takes the banner off the screen but keeps the backdrop object for the next showing. The request
// flag is cleared first, even without an adapter, so a load in flight cannot bring the banner
// back.
void AdManager::HideBanner() {
    bannerRequested_ = false;
    if (!adMediation_) return;
    if (BannerBackground* backdrop = bannerBackground_.Get(); backdrop && adMediation_->ShouldShowHyperCommonBannerBackground()) backdrop->Hide();
    adMediation_->HideBanner();
}

// Goes further than HideBanner: the backdrop object is destroyed as well, and a new showing has to
// start with another ShowBanner call.
void AdManager::DestroyBanner() {
    bannerRequested_ = false;
    if (!adMediation_) return;
    if (BannerBackground* backdrop = bannerBackground_.Get(); backdrop && adMediation_->ShouldShowHyperCommonBannerBackground() && scene_) {
        scene_->DestroyImmediate(backdrop->GetGameObject());
        bannerBackground_ = {};
    }
    adMediation_->DestroyBanner();
}

// --- interstitial ----------------------------------------------------------------------------------

Error AdManager::EnsureCanShowInterstitial(const std::string& key) {
    if (!isAvailable_ || !usesInterstitial_) return Error::NotAvailable;
    if (!services_.consent || !services_.consent->IsDecided()) {
        if (services_.consent) services_.consent->Init();
        return Error::NotDecidedConsent;
    }
    if (OwnsAny(productIdsForStopLoadingInterstitial_)) return Error::SkippedByProduct;
    if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
    if (!isInitedAdUnits_) return Error::NotInitedYet;
    // Lack of a network is named just when nothing is loaded; an advert already loaded can be
    // shown offline.
    if (!adMediation_ || !adMediation_->IsInterstitialLoaded()) return InternetReachable() ? Error::NotLoadedYet : Error::NotInternetReachable;
    return Error::None;
}

void AdManager::ShowInterstitial(SuccessCallback onSuccess, FailureCallback onFailure, StartCallback onStart) {
    ShowInterstitialWithKey(DefaultInterstitialAdKey, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

void AdManager::ShowInterstitialWithKey(const std::string& key, SuccessCallback onSuccess, FailureCallback onFailure, StartCallback onStart) {
    Report("requested", AdType::Interstitial, key);
    // One full-screen advert at a time: the one on screen keeps its caller.
    if (interstitialShowing_ || rewardShowing_) {
        Report("refused", AdType::Interstitial, key, ToString(Error::FailedToPlay));
        if (onFailure) onFailure(Error::FailedToPlay);
        return;
    }
    const Error error = EnsureCanShowInterstitial(key);
    if (error != Error::None) {
        Report("refused", AdType::Interstitial, key, ToString(error));
        if (onFailure) onFailure(error);
        // Sent for NotLoadedYet alone, so analytics count missed chances and not refusals by rule,
        // purchase or consent.
        if (error == Error::NotLoadedYet) Send("ad_interstitial_notloaded", {{"ad_key", key}});
        return;
    }
    interstitialKey_ = key;
    onSuccessInterstitial_ = std::move(onSuccess);
    onFailureInterstitial_ = std::move(onFailure);
    isInterstitialClicked_ = false;
    // Set before onStart and before the adapter is called: a show request made from inside onStart
    // is refused, and the closing event, handled later through Hand, finds the showing open.
    interstitialShowing_ = true;
    if (onStart) onStart();
    adMediation_->ShowInterstitial();

    // The total is raised and saved before listeners and CountImpression see it, so they work with
    // a number that includes this advert.
    ++data_.TotalImpressionsOfInterstitials;
    SaveData();
    AdImpressionEvent.Raise({AdType::Interstitial, data_.TotalImpressionsOfInterstitials});
    CountImpression(AdType::Interstitial);
    Send("ad_interstitial_start", {{"ad_key", key}});
    Report("shown", AdType::Interstitial, key);
    if (datetimeOnLastInterstitial_) {
        // Measured from the closing of the previous interstitial to the start of this one. If one
        // closed at second 40 and this starts at 100, "60.000" is sent; OnInterstitialHidden sends
        // the interval between the two closings. The first interstitial has no predecessor and
        // sends nothing.
        const double interval = Now() - *datetimeOnLastInterstitial_;
        if (showsDebugLog_ && services_.developmentBuild) engine::Log::Info("Interstitial interval end-start: " + SecondsText(interval));
        Send("interval_from_last_interstitial", {{"interval", SecondsText(interval)}});
    }
}

// A load belongs to no particular show call, so the default key is reported instead of the key of
// the last showing.
void AdManager::OnInterstitialLoaded() { Report("loaded", AdType::Interstitial, DefaultInterstitialAdKey); }

void AdManager::OnInterstitialClicked() {
    // One click event per showing at most; the flag is reset when the next show starts.
    if (isInterstitialClicked_) return;
    isInterstitialClicked_ = true;
    Send("ad_interstitial_click", {{"ad_key", interstitialKey_}});
}

void AdManager::OnInterstitialHidden() {
    if (!interstitialShowing_) return;  // a dummy close after the showing ended
    const double now = Now();
    if (datetimeOnLastInterstitial_) {
        // Must be computed before the closing time is overwritten below. With closings at seconds
        // 40 and 130 it gives "90.000".
        const double interval = now - *datetimeOnLastInterstitial_;
        if (showsDebugLog_ && services_.developmentBuild) engine::Log::Info("Interstitial interval end-end: " + SecondsText(interval));
        Send("interval_between_end_of_interstitial", {{"interval", SecondsText(interval)}});
    }
    datetimeOnLastInterstitial_ = now;
    totalGamesOnLastInterstitial_ = services_.userData ? services_.userData->GetTotalGames() : 0;
    const std::int32_t count = services_.userData ? services_.userData->IncrementInterstitialCount() : 0;
    Send("ad_interstitial_count", {{"interstitial_count", std::to_string(count)}});
    Send("ad_interstitial_end", {{"ad_key", interstitialKey_}});
    Report("closed", AdType::Interstitial, interstitialKey_);
    // The showing is closed completely before the callback runs: callbacks taken out, flags
    // cleared, next load scheduled. The caller may therefore ask for another advert from inside
    // success.
    SuccessCallback success = std::move(onSuccessInterstitial_);
    onSuccessInterstitial_ = {};
    onFailureInterstitial_ = {};
    isInterstitialClicked_ = false;
    interstitialShowing_ = false;
    // After the interval the load is merely put in the queue; it still waits there for
    // ServeOneLoad.
    After(intervalToRerequest_, [this] { LoadInterstitial(); });
    if (success) success();
}

// Ends the showing like a close, but records no closing time and no game count, so conditions on
// the last interstitial still refer to the one that was really closed.
void AdManager::OnInterstitialFailedToPlay(const std::string& error) {
    engine::Log::Warning("OnInterstitialFailedToPlay: " + error);
    Send("ad_interstitial_failtoplay", {{"reason", error}});
    Report("failed", AdType::Interstitial, interstitialKey_, error);
    FailureCallback failure = std::move(onFailureInterstitial_);
    onSuccessInterstitial_ = {};
    onFailureInterstitial_ = {};
    interstitialShowing_ = false;
    After(intervalToRerequest_, [this] { LoadInterstitial(); });
    if (failure) failure(Error::FailedToPlay);
}

// No caller is involved here: show callbacks are stored just for an advert that was already
// loaded. The retry uses its own interval, separate from the one after a showing.
void AdManager::OnInterstitialFailedToLoad(const std::string& error) {
    engine::Log::Warning("OnInterstitialFailed: " + error);
    Send("ad_interstitial_failtoload", {{"reason", error}});
    Report("failed", AdType::Interstitial, DefaultInterstitialAdKey, error);
    After(intervalToRerequestForFailed_, [this] { LoadInterstitial(); });
}

void AdManager::HideInterstitial() {
    // Acts on the dummy adapter alone. With another adapter the call is ignored and the advert
    // stays until its own closing event.
    if (adMediation_ && adMediation_->Type == AdMediationType::Dummy) adMediation_->HideInterstitial(0.0f);
}

// --- rewarded --------------------------------------------------------------------------------------

void AdManager::ShowRewardBasedVideo(RewardCallback onSuccess, FailureCallback onFailure, StartCallback onStart) {
    ShowRewardBasedVideoWithKey(DefaultRewardBasedVideoAdKey, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

// Applies the same checks in the same order as the interstitial path, but counts nothing yet: the
// impression is counted when the adapter reports the video as shown. The reward is paid in
// OnRewardedAdHidden.
void AdManager::ShowRewardBasedVideoWithKey(const std::string& key, RewardCallback onSuccess, FailureCallback onFailure, StartCallback onStart) {
    Report("requested", AdType::Rewarded, key);
    // Captures by reference, which is fine because it is used within this call and not stored.
    auto refuse = [&](Error error) {
        Report("refused", AdType::Rewarded, key, ToString(error));
        if (onFailure) onFailure(error);
    };
    if (interstitialShowing_ || rewardShowing_) return refuse(Error::FailedToPlay);
    if (!isAvailable_ || !usesRewardBasedVideo_) return refuse(Error::NotAvailable);
    if (!services_.consent || !services_.consent->IsDecided()) {
        if (services_.consent) services_.consent->Init();
        return refuse(Error::NotDecidedConsent);
    }
    if (OwnsAny(productIdsForStopLoadingRewardBasedVideo_)) return refuse(Error::SkippedByProduct);
    if (!ShouldShowAd(key)) return refuse(Error::SkippedByConditionToShow);
    if (!isInitedAdUnits_) return refuse(Error::NotInitedYet);
    if (!adMediation_ || !adMediation_->IsRewardedAdLoaded()) {
        // Without a failure callback the network check and the "not loaded" event are skipped, and
        // the observer is told NotLoadedYet whatever the network state.
        if (!onFailure) {
            Report("refused", AdType::Rewarded, key, ToString(Error::NotLoadedYet));
            return;
        }
        if (!InternetReachable()) return refuse(Error::NotInternetReachable);
        Send("ad_reward_notloaded", {{"ad_key", key}});
        return refuse(Error::NotLoadedYet);
    }
    rewardKey_ = key;
    onSuccessRewardBasedVideo_ = std::move(onSuccess);
    onFailureRewardBasedVideo_ = std::move(onFailure);
    // A reward that arrived after the previous showing ended must not pay for this one.
    reward_.reset();
    isRewardBasedVideoClicked_ = false;
    rewardShowing_ = true;
    if (onStart) onStart();
    adMediation_->ShowRewardedAd();
}

void AdManager::OnRewardedAdLoaded() { Report("loaded", AdType::Rewarded, DefaultRewardBasedVideoAdKey); }

void AdManager::OnRewardedAdShown() {
    // An event that arrives after the showing has ended must not be counted as an impression.
    if (!rewardShowing_) return;
    ++data_.TotalImpressionsOfRewardedVideos;
    SaveData();
    AdImpressionEvent.Raise({AdType::Rewarded, data_.TotalImpressionsOfRewardedVideos});
    CountImpression(AdType::Rewarded);
    Send("ad_reward_start", {{"ad_key", rewardKey_}});
    Report("shown", AdType::Rewarded, rewardKey_);
}

void AdManager::OnRewardedAdReceivedReward(const AdReward& reward) {
    if (showsDebugLog_ && services_.developmentBuild) {
        engine::Log::Info("OnRewardedAdReceivedReward: " + rewardKey_ + " label:" + reward.Label + " amount:" + std::to_string(reward.Amount));
    }
    // The reward is held back until the video closes, so the game pays out when the player is
    // back. Outside a showing it is ignored; a second reward in the same showing replaces the
    // first.
    if (rewardShowing_) reward_ = reward;
}

void AdManager::OnRewardedAdClicked() {
    if (isRewardBasedVideoClicked_) return;
    isRewardBasedVideoClicked_ = true;
    Send("ad_reward_click", {{"ad_key", rewardKey_}});
}

// Settles a rewarded showing. Whether a reward was stored decides the outcome: with one, success
// gets it; without one, failure gets SkippedByUser. The guard makes a repeated closing event
// harmless, so a reward is paid once.
void AdManager::OnRewardedAdHidden() {
    if (!rewardShowing_) return;
    // Callbacks and reward move to locals and the flags are cleared before anything is called, so
    // the game can start another advert from its callback.
    RewardCallback success = std::move(onSuccessRewardBasedVideo_);
    FailureCallback failure = std::move(onFailureRewardBasedVideo_);
    onSuccessRewardBasedVideo_ = {};
    onFailureRewardBasedVideo_ = {};
    std::optional<AdReward> reward = std::move(reward_);
    reward_.reset();
    rewardShowing_ = false;
    isRewardBasedVideoClicked_ = false;
    const bool watchedAll = reward.has_value();
    // The time of the last success is recorded only if there is a callback to receive the reward.
    if (watchedAll && success) datetimeOnLastRewardSuccess_ = Now();
    // Counts closings, with or without a reward; the ad_watch_all parameter of the end event tells
    // the two apart.
    const std::int32_t count = services_.userData ? services_.userData->IncrementRewardCount() : 0;
    Send("ad_reward_count", {{"reward_count", std::to_string(count)}});
    Send("ad_reward_end", {{"ad_key", rewardKey_}, {"ad_watch_all", watchedAll ? "true" : "false"}});
    Report(watchedAll ? "rewarded" : "closed", AdType::Rewarded, rewardKey_, watchedAll ? "" : ToString(Error::SkippedByUser));
    After(intervalToRerequest_, [this] { LoadRewardedAd(); });
    if (watchedAll) {
        if (success) success(*reward);
    } else if (failure) {
        failure(Error::SkippedByUser);
    }
}

void AdManager::OnRewardedAdFailedToPlay(const std::string& error) {
    engine::Log::Warning("OnRewardedAdFailedToPlay: " + error);
    Send("ad_reward_failtoplay", {{"reason", error}});
    Report("failed", AdType::Rewarded, rewardKey_, error);
    FailureCallback failure = std::move(onFailureRewardBasedVideo_);
    onSuccessRewardBasedVideo_ = {};
    onFailureRewardBasedVideo_ = {};
    // A reward stored before the failure is discarded, since this showing ends in the failure
    // callback.
    reward_.reset();
    rewardShowing_ = false;
    After(intervalToRerequest_, [this] { LoadRewardedAd(); });
    if (failure) failure(Error::FailedToPlay);
}

void AdManager::OnRewardedAdFailedToLoad(const std::string& error) {
    engine::Log::Warning("OnRewardedAdFailed: " + error);
    Send("ad_reward_failtoload", {{"reason", error}});
    Report("failed", AdType::Rewarded, DefaultRewardBasedVideoAdKey, error);
    After(intervalToRerequestForFailed_, [this] { LoadRewardedAd(); });
}

void AdManager::HideRewardBasedVideo() {
    // For the dummy adapter alone, which is given the reward to hand out: label "Dummy", amount 1.
    if (adMediation_ && adMediation_->Type == AdMediationType::Dummy) adMediation_->HideRewardedAd(0.0f, AdReward{"Dummy", 1.0f});
}

// --- impressions, conditions, times ----------------------------------------------------------------

void AdManager::CountImpression(AdType) {
    const std::int32_t interstitials = data_.TotalImpressionsOfInterstitials;
    const std::int32_t rewarded = data_.TotalImpressionsOfRewardedVideos;
    if (interstitials + rewarded == 5) Send("ad_impression_5_times");
    if (services_.userData && services_.userData->ConversionValueIsAdImpressions() && services_.analytics) {
        // A rewarded video weighs twice as much as an interstitial: 3 interstitials and 2 videos
        // give 3 + 2 * 2 = 7.
        services_.analytics->UpdateConversionValue(1, interstitials + 2 * rewarded);
    }
}

// A condition can only forbid: an empty key, an unknown key and a null entry all allow the advert.
bool AdManager::ShouldShowAd(const std::string& key) {
    if (key.empty()) return true;
    auto it = conditionsToShow_.find(key);
    return it == conditionsToShow_.end() || !it->second || it->second->IsSatisfied();
}

// Replaces an existing condition for the key. Null is ignored, so passing it does not remove a
// condition.
void AdManager::SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition) {
    if (key.empty() || !condition) return;
    conditionsToShow_[key] = std::move(condition);
}

Conditions::ConditionPtr AdManager::ConditionToShow(const std::string& key) const {
    auto it = conditionsToShow_.find(key);
    return it == conditionsToShow_.end() ? nullptr : it->second;
}

std::optional<std::int64_t> AdManager::GetTimeSpanFromLastInterstitial() const { return TicksSince(datetimeOnLastInterstitial_, Now()); }

std::optional<std::int64_t> AdManager::GetTimeSpanFromLastRewardSuccess() const { return TicksSince(datetimeOnLastRewardSuccess_, Now()); }

void AdManager::ShiftTimesAfterSuspension(double seconds) {
    if (seconds <= 0) return;
    if (datetimeOnLastInterstitial_) *datetimeOnLastInterstitial_ -= seconds;
    if (datetimeOnLastRewardSuccess_) *datetimeOnLastRewardSuccess_ -= seconds;
}

// The callback receives an empty string on failure, with the reason going to the log. Without an
// adapter it is called before this method returns; otherwise it comes on a later update, or not at
// all if the manager is disconnected by then.
void AdManager::GetAdversitingID(std::function<void(std::string)> onGotId) {
    const auto answer = [onGotId](const std::string& id, const std::string& error) {
        if (!error.empty()) engine::Log::Error("ERROR: " + error);
        if (onGotId) onGotId(error.empty() ? id : std::string());
    };
    if (!adMediation_) {
        answer("", "no advertising identifier on this platform");
        return;
    }
    // The platform may answer on its own thread: the caller hears on the main thread.
    adMediation_->RequestAdvertisingId([this, answer](const std::string& id, const std::string& error) {
        Hand([answer, id, error] { answer(id, error); });
    });
}

void AdManager::SaveData() {
    if (services_.dataStore) services_.dataStore->Save(AdDataKey, data_.ToJsonText());
}

// Clears both the stored and the in-memory counters. If just the stored copy were deleted, the
// next SaveData would write the old totals back. The times of the last adverts are not affected.
void AdManager::ResetData() {
    if (services_.dataStore) services_.dataStore->Delete(AdDataKey);
    data_ = AdData{};
}

std::int32_t AdManager::TotalGames() const { return services_.userData ? services_.userData->GetTotalGames() : 0; }
std::int32_t AdManager::GamesSinceOpen() const { return services_.userData ? services_.userData->GetGamesSinceOpen() : 0; }

// Counts from the first login that the user data recorded. Without user data there is no answer,
// which differs from zero ticks.
std::optional<std::int64_t> AdManager::TicksSinceInstall() const {
    if (!services_.userData) return std::nullopt;
    return TicksSince(services_.userData->FirstLoginUnixSeconds(), Now());
}

double AdManager::GameTimeSinceStart() const { return scene_ ? scene_->Time().time : 0.0; }

float AdManager::NextRandom01() { return scene_ ? scene_->Random().NextFloat01() : 0.0f; }

}  // namespace VedazEvarav::Ads
