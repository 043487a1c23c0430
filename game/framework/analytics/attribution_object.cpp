/*
 * Passes start-up, consent, events and revenue on to the attribution SDK owned by
 * AnalyticsServices. The SDK is fetched anew in each call and not stored, so the only state here
 * is the two listener ids. Init ties the SDK to the application's suspend and resume, and
 * OnSingletonDestroy undoes that.
 */
#include "game/framework/analytics/attribution_object.h"

#include "game/framework/analytics/analytics_services.h"
#include "game/kit/application_status_detector.h"

namespace VedazEvarav::Analytics {

void AttributionObject::Init(const std::string& appToken) {
    AnalyticsServices& services = AnalyticsServices::Instance();
    LocalAttributionSdk& sdk = services.AttributionSdk();
    // Zero means not registered, so a repeated Init starts the SDK again without adding a second
    // pair of listeners.
    if (suspendListener_ == 0) {
        suspendListener_ = ApplicationStatusDetector::OnSuspend.Add([] { AnalyticsServices::Instance().AttributionSdk().Pause(); });
        resumeListener_ = ApplicationStatusDetector::OnResume.Add([] { AnalyticsServices::Instance().AttributionSdk().Resume(); });
    }
    LocalAttributionSdk::Config config;
    config.appToken = appToken;
    config.environment = services.developmentBuild ? "sandbox" : "production";
    config.sendInBackground = false;
    config.eventBuffering = false;
    config.launchDeferredDeepLink = true;
    // Part of the config given to Start, so the callback is in place before the network is
    // reported below.
    config.attributionChanged = [](const std::string& network) { AnalyticsServices::Instance().SetCloudUserPropertyAdNetwork(network); };
    sdk.Start(std::move(config));
    // The stand-in has no install campaign to report: the install counts as organic.
    sdk.ReportAttribution("Organic");
}

void AttributionObject::SetEnabled(bool enabled) {
    LocalAttributionSdk& sdk = AnalyticsServices::Instance().AttributionSdk();
    sdk.SetEnabled(enabled);
    // Consent is only ever granted here; switching off does not withdraw it.
    if (enabled) sdk.SetMeasurementConsent(true);
}

void AttributionObject::SendEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters) {
    AnalyticsServices::Instance().AttributionSdk().TrackEvent(eventToken, parameters);
}

// The product id becomes part of the event name: "coins_100" is tracked as "purchase:coins_100".
// The price goes with its own currency code, unconverted.
void AttributionObject::SendPuchaseEvent(const PurchasedProduct& product, const std::string& transactionId) {
    AnalyticsServices::Instance().AttributionSdk().TrackRevenueEvent("purchase:" + product.StoreProductId, product.LocalizedPrice,
                                                                     product.IsoCurrencyCode, transactionId);
}

void AttributionObject::SendAdRevenueEvent(const AdRevenueReport& revenue) {
    AnalyticsServices::Instance().AttributionSdk().TrackAdRevenue("ad_mediation", revenue.Revenue, revenue.CurrencyCode, revenue.AdNetwork,
                                                                  revenue.AdUnitId, revenue.AdPlacementId);
}

void AttributionObject::OnSingletonDestroy() {
    ApplicationStatusDetector::OnSuspend.Remove(suspendListener_);
    ApplicationStatusDetector::OnResume.Remove(resumeListener_);
    // Back to zero, so that a later Init registers the listeners again.
    suspendListener_ = resumeListener_ = 0;
}

}  // namespace VedazEvarav::Analytics
