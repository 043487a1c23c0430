#pragma once
// The app's way in to advertising: the simulated mediation network (settings from
// content/settings/SimulatedAdNetwork.json, changed by --ads), its screen, the run's AdManager
// connected over it, the game's ad policy in the flow's slot, and the "ads" state section.
//
//   auto ads = ConnectAds(scene, clock, {args.ads, args.seed}, error);   // none on a bad --ads
//   UseAdPolicy(*services, *ads);
//   AddAdsStateSection(report, *ads);
//   ...run the frames; the connection ends before the scene does...
//
// The manager reads and bumps the player's counters in the user data, sends its events through the
// analytics hub (interstitial impressions also to the attribution milestones) and keeps its own
// counters in the enciphered preferences: start the user data (StartUserData) first.
//
// --ads takes the network's keys (see SimulatedNetworkSettings::ApplyOverrides) and two of the
// run's: games=N (finished stage attempts added to the stored ones for this run's pacing, not
// saved) and development=1 (the game configuration's debug switch: dummy adverts).
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/framework/ads/ad_manager.h"
#include "game/framework/ads/encrypted_ad_data_store.h"
#include "game/framework/ads/simulated/simulated_mediation_network.h"
#include "game/framework/user/ad_service_links.h"
#include "game/kit/game_event.h"

namespace engine {
class Scene;
class ScriptStepRegistry;
class StateReport;
class WallClock;
}  // namespace engine

struct FlowServices;

struct AdsOptions {
    std::optional<std::string> overrides;  // --ads
    std::uint64_t seed = 1;
    // The device's region: the network's consent dialog applies in a privacy-sensitive one (before
    // --ads, whose consentDialog key changes it).
    std::string region;
    // Whether an ad-removing product is owned; none: nothing is.
    VedazEvarav::Ads::AdPurchases* purchases = nullptr;
};

// Holds the run's advertising; goes before the scene and the clock. The consent flow
// (consent_setup.h) starts the adapter and its ad units.
class AdsConnection {
public:
    struct Activity {
        std::int64_t frame;
        VedazEvarav::Ads::AdActivity activity;
    };

    AdsConnection(engine::Scene& scene, VedazEvarav::Ads::Simulated::SimulatedNetworkSettings settings, const AdsOptions& options);
    ~AdsConnection();
    AdsConnection(const AdsConnection&) = delete;
    AdsConnection& operator=(const AdsConnection&) = delete;

    VedazEvarav::Ads::Simulated::SimulatedMediationNetwork& Network() { return *network_; }
    VedazEvarav::Ads::AdUserData& UserData() { return *userData_; }
    const std::deque<Activity>& Activities() const { return activities_; }
    // development=1 was given: the game configuration's debug switch.
    bool Development() const { return development_; }
    void Record(const VedazEvarav::Ads::AdActivity& activity);

private:
    friend std::unique_ptr<AdsConnection> ConnectAds(engine::Scene&, engine::WallClock&, const AdsOptions&, std::string&);
    engine::Scene& scene_;
    std::unique_ptr<VedazEvarav::Ads::Simulated::SimulatedMediationNetwork> network_;
    std::unique_ptr<VedazEvarav::User::UserDataAdUserData> userData_;
    VedazEvarav::User::HubAdAnalytics analytics_;
    VedazEvarav::Ads::EncryptedAdDataStore dataStore_;
    QuillonUtilities::ListenerId impressionListener_ = 0;
    std::deque<Activity> activities_;
    bool connected_ = false;
    bool development_ = false;
};

// None, with `error` naming the bad pair, when --ads cannot be read.
std::unique_ptr<AdsConnection> ConnectAds(engine::Scene& scene, engine::WallClock& clock, const AdsOptions& options, std::string& error);

// The flow's ad-policy slot becomes the game's ad policy.
void UseAdPolicy(FlowServices& services, AdsConnection& ads);

// "ads": the network's settings and state, the impressions, and every step of every advert with
// its frame.
void AddAdsStateSection(engine::StateReport& report, AdsConnection& ads);

// {"ads": "fill=0,viewer=skip"} changes the simulated network from that step on.
void RegisterAdsScriptSteps(engine::ScriptStepRegistry& registry);
