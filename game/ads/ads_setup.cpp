/*
 * Wires a run's simulated ad network to the ad manager and takes it apart again. ConnectAds
 * settles the network's settings, creates the AdsConnection that owns the network, the user data
 * and the activity list, and gives the manager raw pointers and callbacks into it. The connection
 * must therefore live as long as the manager uses it, and its destructor ends that use in order.
 * During the run the observer passes activities to Record, the state report reads them back, and a
 * script's "ads" step changes the live network's settings.
 */
#include "game/ads/ads_setup.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/platform/settings_asset.h"
#include "engine/platform/state_report.h"
#include "engine/platform/wall_clock.h"
#include "game/ads/my_ad_manager.h"
#include "game/flow/flow_services.h"
#include "game/framework/ads/ad_screen.h"
#include "game/framework/ads/engine_dummy_ad_mediation.h"
#include "game/framework/ads/mediation_sdk_ad_mediation.h"
#include "game/framework/ads/simulated/simulated_network_screen.h"
#include "game/framework/analytics/attribution_event_manager.h"
#include "game/framework/consent/consent_data.h"
#include "game/framework/consent/consent_manager.h"

namespace {

using namespace VedazEvarav::Ads;
using Simulated::SimulatedNetworkSettings;

constexpr std::size_t kActivityLimit = 1000;  // the report keeps the newest

// Splits the run's own keys out of --ads; the rest goes to the network.
bool ReadRunKeys(std::string_view text, std::string& networkPart, int& games, bool& development, std::string& error) {
    // The text games=3,x=1,development=1 gives games 3, development true and networkPart x=1. A
    // run key given twice takes its last value. On false the outputs may be partly filled, so the
    // caller must not use them.
    std::size_t start = 0;
    while (start < text.size()) {
        // For the last pair find gives npos, so comma becomes the text's size and start one past
        // it, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view pair = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        if (key == "games" || key == "development") {
            int number = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // The whole value must be a number: 3x stops before the end, and an empty or
            // overflowing value sets ec. A minus sign parses but is refused by the range.
            if (ec != std::errc() || end != value.data() + value.size() || number < 0 || (key == "development" && number > 1)) {
                error = "\"" + std::string(pair) + "\": expected " + (key == "games" ? "a count, 0 or more" : "0 or 1");
                return false;
            }
            if (key == "games") games = number;
            else development = number == 1;
            continue;
        }
        // Empty pairs are skipped, so a,,b goes on as a,b.
        if (pair.empty()) continue;
        if (!networkPart.empty()) networkPart += ',';
        networkPart += std::string(pair);
    }
    return true;
}

nlohmann::json ToJson(const SimulatedNetworkSettings& s) {
    return {{"initLatency", s.initLatency},         {"loadLatency", s.loadLatency},
            {"fillRate", s.fillRate},               {"loadFailure", s.loadFailure},
            {"playFailure", s.playFailure},         {"interstitialLength", s.interstitialLength},
            {"rewardedLength", s.rewardedLength},   {"viewer", std::string(Simulated::ToString(s.viewer))},
            {"revenuePerImpression", s.revenuePerImpression}, {"consentDialog", std::string(Simulated::ToString(s.consentDialog))}};
}

// Changes the running network's settings from a script. The step keeps the override text and not
// parsed settings, so it alters just what the text names and leaves the network's other settings
// as they are at that moment.
class AdsScriptStep final : public engine::ScriptStep {
public:
    explicit AdsScriptStep(std::string overrides) : overrides_(std::move(overrides)) {}
    bool Run(engine::ScriptContext& context) override {
        // The network is reached through its screen in the scene, so the step needs no pointer to
        // an AdsConnection that may not exist in this run.
        auto* screen = context.scene.FindObjectOfType<Simulated::SimulatedNetworkScreen>();
        Simulated::SimulatedMediationNetwork* network = screen ? screen->Network() : nullptr;
        if (!network) {
            engine::Log::Warning("script step " + std::to_string(context.stepIndex) + ": no simulated ad network in this run; \"ads\" skipped");
            return true;
        }
        SimulatedNetworkSettings settings = network->Settings();
        std::string error;
        // The overrides go to a copy, which is set only if all of them are accepted. The error is
        // dropped because RegisterAdsScriptSteps has already tried the same text.
        if (settings.ApplyOverrides(overrides_, error)) network->SetSettings(settings);
        return true;
    }

private:
    std::string overrides_;
};

}  // namespace

// The network's seed follows from the run's: seed 1 gives 7936, so equal options give equal
// network seeds.
AdsConnection::AdsConnection(engine::Scene& scene, SimulatedNetworkSettings settings, const AdsOptions& options)
    : scene_(scene), network_(std::make_unique<Simulated::SimulatedMediationNetwork>(std::move(settings), options.seed * 7919 + 17)) {}

AdsConnection::~AdsConnection() {
    // The manager lets go of the adapter first, then the screen of the network, then the network's
    // worker stops.
    if (impressionListener_) AdManager::Instance().AdImpressionEvent.Remove(impressionListener_);
    // The flag is set once Connect has returned, so a connection that never got that far leaves
    // the manager alone.
    if (connected_) AdManager::Instance().Disconnect();
    if (auto* screen = scene_.FindObjectOfType<Simulated::SimulatedNetworkScreen>(true)) screen->Unbind();
    // Reset by hand so the network stops while the other members, such as the user data, still
    // exist.
    network_.reset();
}

void AdsConnection::Record(const AdActivity& activity) {
    activities_.push_back({scene_.Time().frameCount, activity});
    // The 1001st activity pushes out the oldest one.
    if (activities_.size() > kActivityLimit) activities_.pop_front();
}

std::unique_ptr<AdsConnection> ConnectAds(engine::Scene& scene, engine::WallClock& clock, const AdsOptions& options, std::string& error) {
    SimulatedNetworkSettings settings;
    engine::LoadSettingsAsset(SimulatedNetworkSettings::kAssetName, [&](engine::SettingsReader& r) { settings.Read(r); });
    // The order decides which setting wins: the asset first, then the region's consent answer,
    // then the overrides.
    settings.consentDialog = VedazEvarav::Consent::IsPrivacySensitiveRegion(options.region) ? Simulated::ConsentDialogState::Applies
                                                                                             : Simulated::ConsentDialogState::DoesNotApply;
    std::string networkPart;
    int games = 0;
    bool development = false;
    if (options.overrides) {
        // A refused override returns null with error filled in, before a screen is created or the
        // manager is connected.
        if (!ReadRunKeys(*options.overrides, networkPart, games, development, error)) return nullptr;
        if (!settings.ApplyOverrides(networkPart, error)) return nullptr;
    }
    auto ads = std::make_unique<AdsConnection>(scene, settings, options);
    ads->userData_ = std::make_unique<VedazEvarav::User::UserDataAdUserData>(clock, games);
    Simulated::SimulatedNetworkScreen::Create(scene, *ads->network_, clock);

    AdManager::Services services;
    services.consent = &VedazEvarav::Consent::ConsentManager::Instance();
    services.startsAdUnits = false;
    services.purchases = options.purchases;
    // These are raw pointers into ads: the object keeps its address when the unique_ptr is
    // returned, and its destructor disconnects the manager before they go.
    services.userData = ads->userData_.get();
    services.analytics = &ads->analytics_;
    services.dataStore = &ads->dataStore_;
    services.developmentBuild = development;
    ads->development_ = development;
    Simulated::SimulatedMediationNetwork* network = ads->network_.get();
    // Just the MediationSdk adapter is given the simulated network. A type without a case here
    // gets null, so a new type needs its own.
    services.makeAdapter = [network](const AdMediationConfig& c) -> std::unique_ptr<AdMediation> {
        switch (c.type) {
            case AdMediationType::MediationSdk:
                return std::make_unique<MediationSdkAdMediation>(*network, c.platform, c.bannerId, c.interstitialId, c.rewardedVideoId);
            case AdMediationType::LegacyWaterfall:
                return std::make_unique<LegacyWaterfallAdMediation>(c.type, c.platform, c.bannerId, c.interstitialId, c.rewardedVideoId);
            case AdMediationType::Waterfall: return std::make_unique<WaterfallAdMediation>(c.platform);
            default: return nullptr;
        }
    };
    services.makeDummyAdapter = [&scene] { return std::make_unique<EngineDummyAdMediation>(scene, AdPlatform::Android); };
    AdsConnection* raw = ads.get();
    services.observer = [raw](const AdActivity& activity) { raw->Record(activity); };
    AdManager& manager = AdManager::Instance();
    manager.Connect(scene, clock, std::move(services));
    ads->connected_ = true;
    // The listener is kept so the destructor can remove it. Impressions of other ad types are
    // passed over.
    ads->impressionListener_ = manager.AdImpressionEvent.Add([](AdImpressionEventArgs args) {
        if (args.Type == AdType::Interstitial) VedazEvarav::Analytics::AttributionEventManager::Instance().CheckInterstitialImpressionEvent(args.Count);
    });
    return ads;
}

// The aliasing constructor with an empty owner gives a pointer that is not null yet owns nothing,
// so dropping the slot never deletes the policy.
void UseAdPolicy(FlowServices& services, AdsConnection& /*ads*/) {
    MyAdManager& policy = MyAdManager::Instance();
    // The policy is the run's singleton: the slot refers to it without owning it.
    services.adPolicy = std::shared_ptr<flow::IAdPolicy>(std::shared_ptr<void>(), &policy);
}

// The section holds a reference to ads, so the connection must outlive the report's use of it.
void AddAdsStateSection(engine::StateReport& report, AdsConnection& ads) {
    report.AddSection("ads", [&ads] {
        AdManager& manager = AdManager::Instance();
        nlohmann::json events = nlohmann::json::array();
        std::map<std::string, int> counts;
        for (const auto& a : ads.Activities()) {
            nlohmann::json entry{{"frame", a.frame}, {"what", a.activity.what}, {"type", ToString(a.activity.type)}, {"key", a.activity.key}};
            if (!a.activity.detail.empty()) entry["detail"] = a.activity.detail;
            events.push_back(std::move(entry));
            ++counts[a.activity.what];
        }
        nlohmann::json countsJson = nlohmann::json::object();
        // The seven names are written even at 0. The totals cover just the activities still kept,
        // at most 1000, and a kind outside this list shows up under events alone.
        for (const char* what : {"requested", "loaded", "shown", "closed", "rewarded", "refused", "failed"}) countsJson[what] = counts[what];
        return nlohmann::json{
            {"mediation", manager.Mediation() ? ToString(manager.Mediation()->Type) : "none"},
            {"network", ToJson(ads.Network().Settings())},
            {"initialized", manager.IsInitedAdMediation()},
            {"interstitialLoaded", manager.IsInterstitialLoaded()},
            {"rewardedLoaded", manager.IsRewardBasedVideoLoaded()},
            {"adOnScreen", manager.IsShowingInterstitial() || manager.IsShowingRewardBasedVideo()},
            {"bannerShown", manager.IsBannerShown()},
            {"impressions", {{"interstitials", manager.GetTotalImpressionsOfInterstitials()}, {"rewarded", manager.GetTotalImpressionsOfRewardedVideos()}}},
            {"totalGames", ads.UserData().GetTotalGames()},
            {"counts", countsJson},
            {"events", events},
        };
    });
}

void RegisterAdsScriptSteps(engine::ScriptStepRegistry& registry) {
    registry.Register("ads", [](engine::StepReader& r) -> std::unique_ptr<engine::ScriptStep> {
        std::string overrides = r.String("ads");
        // Tries the text on default settings while the script is being read, so a bad override is
        // reported there and not found in the middle of a run.
        SimulatedNetworkSettings probe;
        std::string error;
        if (!probe.ApplyOverrides(overrides, error)) r.Fail("ads", error);
        return std::make_unique<AdsScriptStep>(std::move(overrides));
    });
}
