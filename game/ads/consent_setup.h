#pragma once
// The app's way in to the consent flow: the run's ConsentManager joined to the ad manager over the
// simulated network (whose consent dialog state follows the region), the analytics hub and the
// remote configuration's A/B-test fetch, with the stand-in of the ad network's consent plugin.
//
//   auto consent = ConnectConsent(scene, *ads, {region, development});
//   AddConsentStateSection(report, *consent);
//   consent->Start();        // before the game scene boots
//   ...run the frames; the connection ends before the ad connection does...
#include <memory>
#include <string>

#include "game/framework/consent/network_consent_object.h"

namespace engine {
class Scene;
class ScriptStepRegistry;
class StateReport;
}  // namespace engine

class AdsConnection;

struct ConsentOptions {
    std::string region;  // upper-case two-letter code; empty: unknown
    bool developmentBuild = false;
};

class ConsentConnection {
public:
    explicit ConsentConnection(AdsConnection& ads) : ads_(ads) {}
    ~ConsentConnection();
    ConsentConnection(const ConsentConnection&) = delete;
    ConsentConnection& operator=(const ConsentConnection&) = delete;
    // The flow's start (ConsentManager::Init).
    void Start();
    AdsConnection& Ads() { return ads_; }
    const std::string& Region() const { return region_; }

private:
    friend std::unique_ptr<ConsentConnection> ConnectConsent(engine::Scene&, AdsConnection&, const ConsentOptions&);
    AdsConnection& ads_;
    std::string region_;
    VedazEvarav::Consent::NetworkConsentPluginStandIn plugin_;
};

[[nodiscard]] std::unique_ptr<ConsentConnection> ConnectConsent(engine::Scene& scene, AdsConnection& ads, const ConsentOptions& options);

// "consent": the stored record and the checker's entries, the flow's state, what is on screen.
void AddConsentStateSection(engine::StateReport& report, ConsentConnection& consent);

// {"consent": "reset"} forgets every stored answer and asks again (the debug command).
void RegisterConsentScriptSteps(engine::ScriptStepRegistry& registry);
