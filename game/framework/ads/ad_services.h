#pragma once
// What the ad manager needs of other parts of the framework (consent, purchases, the player's user
// data, analytics, the enciphered store), each behind a small interface. Until those parts exist
// the stand-ins below serve; each says in its name that it is one, and each is replaced by its
// own part.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/ads/ad_types.h"

namespace VedazEvarav::Ads {

class AdConsent {
public:
    virtual ~AdConsent() = default;
    virtual bool IsDecided() const = 0;
    // Asks the player (or the stored answers) again.
    virtual void Init() = 0;
};

class AdPurchases {
public:
    virtual ~AdPurchases() = default;
    virtual bool HasAnyOfProduct(const std::vector<std::string>& productIds) const = 0;
};

// The player's counters the ad manager and the conditions read and bump.
class AdUserData {
public:
    virtual ~AdUserData() = default;
    virtual std::int32_t GetTotalGames() const = 0;
    virtual std::int32_t GetGamesSinceOpen() const = 0;
    // Unix seconds of the first login; none when unknown.
    virtual std::optional<double> FirstLoginUnixSeconds() const = 0;
    // Each returns the new lifetime count.
    virtual std::int32_t IncrementInterstitialCount() = 0;
    virtual std::int32_t IncrementRewardCount() = 0;
    // The conversion value counts ad impressions.
    virtual bool ConversionValueIsAdImpressions() const = 0;
};

// The analytics calls the ad manager makes. Parameters are texts as the event catalogue names them.
class AdAnalytics {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~AdAnalytics() = default;
    virtual void SendEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SendAdRevenueEvent(const AdRevenue& revenue) = 0;
    virtual void UpdateConversionValue(std::int32_t type, std::int32_t value) = 0;
};

// Where the AdData record is kept (enciphered); a text that is absent reads as none.
class AdDataStore {
public:
    virtual ~AdDataStore() = default;
    virtual std::optional<std::string> Load(const std::string& key) = 0;
    virtual void Save(const std::string& key, const std::string& text) = 0;
    virtual void Delete(const std::string& key) = 0;
};

// --- stand-ins -------------------------------------------------------------------------------------

// Until consent exists: decided, personalised ads allowed.
class ConsentStandIn final : public AdConsent {
public:
    bool IsDecided() const override { return decided; }
    void Init() override { ++inits; }
    bool decided = true;
    int inits = 0;
};

// Until purchases exist: no product is owned.
class NoPurchasesStandIn final : public AdPurchases {
public:
    bool HasAnyOfProduct(const std::vector<std::string>& productIds) const override;
    std::vector<std::string> owned;
};

// Until the user data exists: the counters live in memory, games counted as the flow reports
// finished stage attempts (FinishGame). Counts kept only for this run.
class UserDataStandIn final : public AdUserData {
public:
    explicit UserDataStandIn(std::optional<double> firstLogin = std::nullopt) : firstLogin_(firstLogin) {}
    std::int32_t GetTotalGames() const override { return totalGames; }
    std::int32_t GetGamesSinceOpen() const override { return gamesSinceOpen; }
    std::optional<double> FirstLoginUnixSeconds() const override { return firstLogin_; }
    std::int32_t IncrementInterstitialCount() override { return ++interstitialCount; }
    std::int32_t IncrementRewardCount() override { return ++rewardCount; }
    bool ConversionValueIsAdImpressions() const override { return conversionIsAdImpressions; }
    void FinishGame() {
        ++totalGames;
        ++gamesSinceOpen;
    }

    std::int32_t totalGames = 0;
    std::int32_t gamesSinceOpen = 0;
    std::int32_t interstitialCount = 0;
    std::int32_t rewardCount = 0;
    bool conversionIsAdImpressions = false;

private:
    std::optional<double> firstLogin_;
};

// Until the analytics hub is plugged in: every event is recorded, in order, and nothing is sent.
class RecordingAnalyticsStandIn final : public AdAnalytics {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    void SendEvent(const std::string& name, const Parameters& parameters) override { events.push_back({name, parameters}); }
    void SendAdRevenueEvent(const AdRevenue& revenue) override { revenues.push_back(revenue); }
    void UpdateConversionValue(std::int32_t type, std::int32_t value) override { conversionValues.emplace_back(type, value); }
    int Count(const std::string& name) const;

    std::vector<Event> events;
    std::vector<AdRevenue> revenues;
    std::vector<std::pair<std::int32_t, std::int32_t>> conversionValues;
};

// Until the enciphered store lands: the record in the preference store, in the clear.
class PlainPrefsAdDataStoreStandIn final : public AdDataStore {
public:
    std::optional<std::string> Load(const std::string& key) override;
    void Save(const std::string& key, const std::string& text) override;
    void Delete(const std::string& key) override;
};

}  // namespace VedazEvarav::Ads
