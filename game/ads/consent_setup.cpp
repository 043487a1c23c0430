/*
 * Joins the shared ConsentManager to the ad manager, the simulated network, analytics and the
 * remote configuration by filling a table of values and callbacks, then shows its state to reports
 * and scripts. ConnectConsent does the wiring and Start sets the flow going. The callbacks look
 * the managers up when they run, but two of them hold a raw pointer to the ad connection's
 * network, and the table points at this connection's plugin, so the ad connection has to outlive
 * this one.
 */
#include "game/ads/consent_setup.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/platform/state_report.h"
#include "game/ads/ads_setup.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/consent/consent_manager.h"
#include "game/framework/remoteconfig/remote_config_manager.h"

namespace {

using namespace VedazEvarav;
using Consent::ConsentManager;

const char* TernaryName(Ternary t) { return t == Ternary::True ? "True" : t == Ternary::False ? "False" : "Undefined"; }

class ConsentScriptStep final : public engine::ScriptStep {
public:
    // Both paths return true: a run without a connected flow logs a warning and goes on with its
    // script.
    bool Run(engine::ScriptContext&) override {
        ConsentManager& consent = ConsentManager::Instance();
        if (!consent.IsConnected()) {
            engine::Log::Warning("no consent flow in this run; \"consent\" skipped");
            return true;
        }
        engine::Log::Info("consent: reset; asking again");
        consent.Reset();
        return true;
    }
};

}  // namespace

// The manager outlives this object and holds a pointer to plugin_. The destructor body runs before
// the members are destroyed, so the flow is cut off while the plugin still exists.
ConsentConnection::~ConsentConnection() { ConsentManager::Instance().Disconnect(); }

void ConsentConnection::Start() { ConsentManager::Instance().Init(); }

std::unique_ptr<ConsentConnection> ConnectConsent(engine::Scene& scene, AdsConnection& ads, const ConsentOptions& options) {
    // On the heap from the start, because the address of plugin_ is handed out below and must stay
    // the same when the connection is returned.
    auto connection = std::make_unique<ConsentConnection>(ads);
    connection->region_ = options.region;
    Ads::AdManager& adManager = Ads::AdManager::Instance();
    Ads::Simulated::SimulatedMediationNetwork* network = &ads.Network();

    Consent::ConsentServices s;
    // These three are values read once, here, so the ad manager has to be connected before this
    // call; a later change does not reach them.
    s.hasAdManager = adManager.IsConnected();
    s.mediationType = adManager.MediationType();
    s.usesDummyInterstitials = adManager.UsesDummyAds();
    s.initAdMediation = [] { Ads::AdManager::Instance().InitAdMediation(); };
    s.initAdUnits = [] { Ads::AdManager::Instance().InitAdUnits(); };
    // The dialog state is read inside the inner callback, once the SDK is initialized, not when
    // the question is put. The cast goes by number, so the two enums must keep matching values.
    s.sdk.whenInitialized = [network](std::function<void(Consent::SdkConsentDialogState)> reported) {
        Ads::AdManager::Instance().DoAfterSdkInitialized([network, reported = std::move(reported)] {
            reported(static_cast<Consent::SdkConsentDialogState>(network->ConsentDialog()));
        });
    };
    s.sdk.setHasUserConsent = [network](bool consent) { network->SetHasUserConsent(consent); };
    s.networkPlugin = &connection->plugin_;
    s.activateAnalytics = [](bool allowed) { Analytics::AnalyticsManager::Instance().Activate(allowed); };
    auto& remote = RemoteConfig::RemoteConfigManager::Instance();
    // Checked once: remote configuration connected after this point leaves the A/B-test fetch
    // unset for the run.
    if (remote.IsConnected()) s.fetchForABTest = [] { RemoteConfig::RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(true); };
    s.region = [region = options.region] { return region; };
    s.developmentBuild = options.developmentBuild;
    ConsentManager::Instance().Connect(scene, std::move(s));
    return connection;
}

void AddConsentStateSection(engine::StateReport& report, ConsentConnection& consent) {
    // The section keeps a reference, so the connection must exist whenever the report is written.
    report.AddSection("consent", [&consent] {
        ConsentManager& m = ConsentManager::Instance();
        // Stays JSON null when there is no checker or it is of another type; the cast of a null
        // pointer is null too.
        nlohmann::json checker = nullptr;
        if (auto* c = dynamic_cast<Consent::StoredConsentChecker*>(m.Checker())) {
            checker = {{"sensitivity", TernaryName(c->GetSensitivity())},
                       {"consent", Consent::ToString(c->GetConsent())},
                       {"showsIndicator", c->ShouldShowIndicator()}};
        }
        Consent::ConsentDialog* dialog = m.LiveDialog();
        // An empty optional is written as null, which keeps "no value" apart from a refusal
        // (false).
        const std::optional<bool> sdkConsent = consent.Ads().Network().HasUserConsent();
        return nlohmann::json{
            {"region", consent.Region()},
            {"sensitiveRegion", TernaryName(m.StoredSensitiveRegion())},
            {"consentToBrisk", TernaryName(m.IsConsentedToBrisk())},
            {"decided", m.IsDecided()},
            {"initializing", m.IsInitializing()},
            {"finished", m.IsInitialized()},
            {"timedOut", m.TimedOut()},
            {"adsStarted", m.AdsStarted()},
            {"trackingAllowed", m.TrackingAllowed() ? nlohmann::json(*m.TrackingAllowed()) : nlohmann::json(nullptr)},
            {"checker", checker},
            {"sdkHasUserConsent", sdkConsent ? nlohmann::json(*sdkConsent) : nlohmann::json(nullptr)},
            {"dialog",
             {{"background", dialog && dialog->IsBackgroundShown()},
              {"panel", dialog && dialog->IsDialogShown()},
              {"indicator", dialog && dialog->IsIndicatorShown()}}},
        };
    });
}

void RegisterConsentScriptSteps(engine::ScriptStepRegistry& registry) {
    registry.Register("consent", [](engine::StepReader& r) -> std::unique_ptr<engine::ScriptStep> {
        if (r.String("consent") != "reset") r.Fail("consent", "expected \"reset\"");
        return std::make_unique<ConsentScriptStep>();
    });
}
