#pragma once
// Local stand-ins of the analytics SDKs this machine has none of: the cloud analytics service,
// the attribution service, the social SDK's app events and the engine's analytics service. Each
// behaves as its SDK does towards the game (collection switches, start-up that completes later,
// events before start-up held or refused) and records what it received in the local analytics
// store under its backend name. None of them sends anything anywhere.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/framework/analytics/analytics_recorder.h"
#include "game/framework/analytics/pending_events.h"

namespace VedazEvarav::Analytics {

inline constexpr const char* kCloudBackend = "cloud";
inline constexpr const char* kAttributionBackend = "attribution";
inline constexpr const char* kSocialBackend = "social";
inline constexpr const char* kEngineBackend = "engine";

// Cloud analytics with crash reporting. Events are logged only while collection is on; each row
// carries the user properties set so far.
class LocalCloudAnalytics {
public:
    explicit LocalCloudAnalytics(AnalyticsRecorder& recorder) : recorder_(recorder) {}
    void SetCollectionEnabled(bool analytics, bool crashReports) {
        analyticsCollection_ = analytics;
        crashReportCollection_ = crashReports;
    }
    bool AnalyticsCollection() const { return analyticsCollection_; }
    bool CrashReportCollection() const { return crashReportCollection_; }
    void SetUserProperty(const std::string& name, const std::string& value) { userProperties_[name] = value; }
    const nlohmann::json& UserProperties() const { return userProperties_; }
    // `parameters`: [{"name", "type" ("int", "double" or "text"), "value"}].
    void LogEvent(const std::string& name, nlohmann::json parameters);
    void Reset();

private:
    AnalyticsRecorder& recorder_;
    bool analyticsCollection_ = false;
    bool crashReportCollection_ = false;
    nlohmann::json userProperties_ = nlohmann::json::object();
};

// The attribution SDK. It tracks only once started and while enabled; what comes before is
// refused, as the SDK does, so callers wait for the start.
class LocalAttributionSdk {
public:
    explicit LocalAttributionSdk(AnalyticsRecorder& recorder) : recorder_(recorder) {}
    struct Config {
        std::string appToken;
        std::string environment;  // "production" or "sandbox"
        bool sendInBackground = false;
        bool eventBuffering = false;
        bool launchDeferredDeepLink = true;
        std::function<void(const std::string& network)> attributionChanged;
    };
    void Start(Config config);
    bool IsStarted() const { return started_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    void SetMeasurementConsent(bool granted) { measurementConsent_ = granted; }
    bool MeasurementConsent() const { return measurementConsent_; }
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    const Config& CurrentConfig() const { return config_; }

    // False when the SDK refused it (not started or disabled).
    bool TrackEvent(const std::string& token, const std::map<std::string, std::string>& partnerParameters);
    bool TrackRevenueEvent(const std::string& token, double revenue, const std::string& currency, const std::string& transactionId);
    bool TrackAdRevenue(const std::string& source, double revenue, const std::string& currency, const std::string& network,
                        const std::string& unit, const std::string& placement);
    // The attribution a real service would report later (the network the install came from).
    void ReportAttribution(const std::string& network);
    void Reset();

private:
    bool Accepts() const { return started_ && enabled_; }

    AnalyticsRecorder& recorder_;
    Config config_;
    bool started_ = false;
    bool enabled_ = false;
    bool measurementConsent_ = false;
    bool paused_ = false;
};

// The social SDK's app events. Events logged before the SDK has initialised are held (bounded)
// and sent when it has; without consent nothing is sent.
class LocalSocialSdk {
public:
    explicit LocalSocialSdk(AnalyticsRecorder& recorder) : recorder_(recorder), pending_(kSocialBackend) {}
    bool IsInitialized() const { return initialized_; }
    // Called when the SDK's start-up completes (the services decide when).
    void CompleteInitialization();
    void SetConsent(bool granted) { consent_ = granted; }
    bool Consent() const { return consent_; }
    // The SDK's data-processing options ("LDU": limited data use), as the SDK keeps them.
    void SetDataProcessingOptions(std::vector<std::string> options) { dataProcessingOptions_ = std::move(options); }
    const std::vector<std::string>& DataProcessingOptions() const { return dataProcessingOptions_; }
    // The advertiser-tracking switch (iPhone only; kept as told).
    void SetAdvertiserTrackingEnabled(bool enabled) { advertiserTracking_ = enabled; }
    // `parameters`: [[name, value], ...] in order; a value to sum when the event has one.
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum, nlohmann::json parameters);
    PendingEvents<nlohmann::json>& Pending() { return pending_; }
    void Reset();

private:
    void Record(const nlohmann::json& event);

    AnalyticsRecorder& recorder_;
    PendingEvents<nlohmann::json> pending_;
    bool initialized_ = false;
    bool consent_ = false;
    bool advertiserTracking_ = false;
    std::vector<std::string> dataProcessingOptions_;
};

// The engine's own analytics service: a custom event with an optional map of values.
class LocalEngineAnalytics {
public:
    explicit LocalEngineAnalytics(AnalyticsRecorder& recorder) : recorder_(recorder) {}
    // `parameters`: [{"name", "type", "value"}], values of their own kinds (a bool stays a bool).
    void CustomEvent(const std::string& name, nlohmann::json parameters);

private:
    AnalyticsRecorder& recorder_;
};

}  // namespace VedazEvarav::Analytics
