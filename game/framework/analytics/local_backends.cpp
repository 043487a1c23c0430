/*
 * Models four analytics services that check their own switches and then write rows to a shared
 * recorder, which they reference but do not own. Cloud and attribution events that arrive while
 * the service is closed are lost, whereas social events wait in a queue until initialisation
 * completes. Engine events have no switch and are recorded at once.
 */
#include "game/framework/analytics/local_backends.h"

namespace VedazEvarav::Analytics {

void LocalCloudAnalytics::LogEvent(const std::string& name, nlohmann::json parameters) {
    // Events logged while collection is off are not kept for later. The crash report switch plays
    // no part here.
    if (!analyticsCollection_) return;
    recorder_.Record(kCloudBackend, name, std::move(parameters), std::nullopt, userProperties_);
}

void LocalCloudAnalytics::Reset() {
    analyticsCollection_ = crashReportCollection_ = false;
    userProperties_ = nlohmann::json::object();
}

// Starting alone does not open tracking: enabled_ begins as false and must be set through
// SetEnabled, before or after this call.
void LocalAttributionSdk::Start(Config config) {
    config_ = std::move(config);
    started_ = true;
}

bool LocalAttributionSdk::TrackEvent(const std::string& token, const std::map<std::string, std::string>& partnerParameters) {
    if (!Accepts()) return false;
    nlohmann::json parameters = nlohmann::json::array();
    // Rows follow the map's order, sorted by name, and each value is labelled as text even if it
    // looks like a number.
    for (const auto& [name, value] : partnerParameters) parameters.push_back(RowParameter(name, "text", value));
    recorder_.Record(kAttributionBackend, token, std::move(parameters));
    return true;
}

bool LocalAttributionSdk::TrackRevenueEvent(const std::string& token, double revenue, const std::string& currency, const std::string& transactionId) {
    if (!Accepts()) return false;
    // The revenue travels as the record's own numeric value, apart from the text parameters.
    recorder_.Record(kAttributionBackend, token,
                     {RowParameter("currency", "text", currency), RowParameter("transaction_id", "text", transactionId)}, revenue);
    return true;
}

bool LocalAttributionSdk::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency, const std::string& network,
                                         const std::string& unit, const std::string& placement) {
    if (!Accepts()) return false;
    recorder_.Record(kAttributionBackend, "ad_revenue:" + source,
                     {RowParameter("currency", "text", currency), RowParameter("network", "text", network), RowParameter("unit", "text", unit),
                      RowParameter("placement", "text", placement)},
                     revenue);
    return true;
}

void LocalAttributionSdk::ReportAttribution(const std::string& network) {
    // An empty std::function would throw when called, so a missing callback is skipped. Being
    // disabled does not hold the report back.
    if (started_ && config_.attributionChanged) config_.attributionChanged(network);
}

void LocalAttributionSdk::Reset() {
    // Replacing the config also releases the attribution callback and whatever it captured.
    config_ = {};
    started_ = enabled_ = measurementConsent_ = paused_ = false;
}

void LocalSocialSdk::CompleteInitialization() {
    // Held events are recorded oldest first, and consent is judged now, not when they were logged.
    // Consent therefore has to be set before this call, or the whole queue is emptied without a
    // row.
    initialized_ = true;
    while (!pending_.Empty()) Record(pending_.PopFront());
}

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum, nlohmann::json parameters) {
    nlohmann::json event = {{"name", name}, {"parameters", std::move(parameters)}};
    // The key is left out when there is no value, so a sum of 0 stays distinct from none.
    if (valueToSum) event["valueToSum"] = *valueToSum;
    if (!initialized_) {
        pending_.Push(name, std::move(event));
        return;
    }
    Record(event);
}

void LocalSocialSdk::Record(const nlohmann::json& event) {
    if (!consent_) return;
    nlohmann::json parameters = nlohmann::json::array();
    for (const nlohmann::json& entry : event["parameters"]) {
        const nlohmann::json& value = entry[1];
        // Integers are tested first because is_number is true for them too: 3 is labelled "int",
        // 2.5 "double", and anything that is not a number "text".
        parameters.push_back(RowParameter(entry[0].get<std::string>(), value.is_number_integer() ? "int" : value.is_number() ? "double" : "text", value));
    }
    std::optional<double> value;
    if (event.contains("valueToSum")) value = event["valueToSum"].get<double>();
    recorder_.Record(kSocialBackend, event["name"].get<std::string>(), std::move(parameters), value);
}

void LocalSocialSdk::Reset() {
    // Without this, events from before the reset would be recorded at the next initialisation.
    pending_.Clear();
    initialized_ = consent_ = advertiserTracking_ = false;
    dataProcessingOptions_.clear();
}

void LocalEngineAnalytics::CustomEvent(const std::string& name, nlohmann::json parameters) {
    recorder_.Record(kEngineBackend, name, std::move(parameters));
}

}  // namespace VedazEvarav::Analytics
