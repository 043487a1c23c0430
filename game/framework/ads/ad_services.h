#pragma once
// What the ad manager needs of other parts of the framework (consent, purchases, the player's user
// data, analytics, the enciphered store), each behind a small interface. The user data and the
// analytics hub are linked in game/framework/user/ad_service_links.h, the store in
// encrypted_ad_data_store.h. Until consent and purchases exist the stand-ins below serve; each
// says in its name that it is one, and each is replaced by its own part.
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

}  // namespace VedazEvarav::Ads
