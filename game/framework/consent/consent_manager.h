#pragma once
// The consent flow, run once at start-up before the game scene is shown: it decides whether the
// player is in a privacy-sensitive region, asks such a player once for consent in a full-screen
// dialog, settles the ad-mediation SDK's own consent state through a checker, then starts the ad
// manager, the analytics backends and the remote configuration's A/B-test fetch. While it works a
// dimmed backdrop with a spinner covers the screen. The ad manager asks it before every advert
// whether consent is decided.
//
// A settings asset (content/settings/ConsentManager.json):
//   {"privacyPolicyURL": "...", "timeoutSpan": {"unit": "Seconds", "value": 10},
//    "isSensitiveRegionForDebug": false, "networkPublisherId": "pub-0000000000000000"}
// joined to the run with Connect. The record lives enciphered under "consent"; the checkers keep
// theirs in plain entries of the preference store. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/framework/ads/ad_services.h"
#include "game/framework/ads/ad_types.h"
#include "game/framework/consent/consent_checker.h"
#include "game/framework/consent/consent_data.h"
#include "game/framework/consent/consent_dialog.h"
#include "game/kit/engine_time_span.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace VedazEvarav::Consent {

// What the flow reaches of the rest of the run; any part may be missing.
struct ConsentServices {
    // The ad manager: false when it has no settings (nothing of ads is started).
    bool hasAdManager = false;
    Ads::AdMediationType mediationType = Ads::AdMediationType::MediationSdk;
    bool usesDummyInterstitials = false;
    std::function<void()> initAdMediation, initAdUnits;
    // The mediation SDK's start-up report and consent switch (initAdMediation is taken from above).
    MediationSdkPort sdk;
    NetworkConsentPlugin* networkPlugin = nullptr;
    // AnalyticsManager.Activate.
    std::function<void(bool allowed)> activateAnalytics;
    // The remote configuration's forced A/B-test fetch; none: no remote configuration.
    std::function<void()> fetchForABTest;
    // The device's region code, upper case; empty when unknown.
    std::function<std::string()> region;
    // The game configuration's debug switch: the region test is isSensitiveRegionForDebug.
    bool developmentBuild = false;
};

class ConsentManager final : public engine::SettingsObject<ConsentManager>, public engine::IInitializable, public Ads::AdConsent {
public:
    static constexpr const char* kAssetName = "ConsentManager";
    static constexpr const char* ConsentKey = "consent";

    ConsentManager();
    ~ConsentManager() override;
    void Read(engine::SettingsReader& r);

    // Joins the run (the dialog and the waits live in `scene`); Disconnect ends it, and nothing
    // pending is called afterwards.
    void Connect(engine::Scene& scene, ConsentServices services);
    void Disconnect();
    bool IsConnected() const { return scene_ != nullptr; }

    // The flow; returns at once when not connected, while a flow runs, or after one has finished.
    void Init() override;
    // Finished this run.
    bool IsInitialized() const override { return finished_; }
    bool IsInitializing() const { return isInitializing_; }

    bool IsDecided() const override;
    bool IsSensitiveRegionForBrisk();
    Ternary IsConsentedToBrisk() const { return Consent().ConsentToBrisk; }
    // The stored region test, without computing it.
    Ternary StoredSensitiveRegion() const { return Consent().IsSensitiveRegionForBrisk; }
    // Forgets every stored answer and asks again.
    void Reset();
    void ResetConsentData();

    // For the run's report and tests.
    ConsentDialog* LiveDialog() const { return dialog_.Get(); }
    ConsentChecker* Checker() const { return consentChecker_; }
    bool AdsStarted() const { return adsStarted_; }
    std::optional<bool> TrackingAllowed() const { return trackingAllowed_; }
    bool TimedOut() const { return timedOut_; }
    const std::string& PrivacyPolicyURL() const { return privacyPolicyURL_; }
    const EngineTimeSpan& Timeout() const { return timeoutSpan_; }

    // Settings, for tests.
    void SetSensitiveRegionForDebug(bool on) { isSensitiveRegionForDebug_ = on; }
    void SetTimeout(const EngineTimeSpan& span) { timeoutSpan_ = span; }

private:
    ConsentData& Consent() const;
    void SaveConsent();
    ConsentDialog& Dialog();
    void ShowDialogForConsentToBrisk(std::function<void()> accepted);
    void ActivateManagers();
    void ActivateAdManager(std::function<void()> done);
    void StartAds(const std::function<void()>& done);
    void HideAll();
    void SetConsentToBrisk(Ternary state);
    // A callback of the flow now running; dropped after Disconnect or Reset.
    std::function<void()> Guard(std::function<void()> action);

    // Settings.
    std::string privacyPolicyURL_ = "https://example.invalid/privacy";
    EngineTimeSpan timeoutSpan_{TimeUnit::Seconds, 10};
    bool isSensitiveRegionForDebug_ = false;
    std::string networkPublisherId_ = "pub-0000000000000000";

    // State.
    engine::Scene* scene_ = nullptr;
    ConsentServices services_;
    engine::Handle<engine::Component> host_;
    mutable std::optional<ConsentData> consent_;
    engine::Handle<ConsentDialog> dialog_;
    bool isInitializing_ = false;
    bool finished_ = false;
    bool managersActivated_ = false;
    bool adsStarted_ = false;
    bool timedOut_ = false;
    std::optional<bool> trackingAllowed_;
    std::shared_ptr<int> flow_;  // a weak copy travels with every callback of the running flow
    std::unique_ptr<NetworkConsentObject> networkObject_;
    std::unique_ptr<LegacyWaterfallConsentChecker> legacyChecker_;
    std::unique_ptr<NetworkConsentChecker> networkChecker_;
    std::unique_ptr<MediationSdkConsentChecker> mediationChecker_;
    std::unique_ptr<WaterfallConsentChecker> waterfallChecker_;
    ConsentChecker* consentChecker_ = nullptr;
};

}  // namespace VedazEvarav::Consent
