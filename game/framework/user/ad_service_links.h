#pragma once
// The ad manager's view of the player's user data and of the analytics hub: the two services a run
// passes in AdManager::Services, over UserDataManager and AnalyticsManager.
//
//   UserDataAdUserData userData(clock);
//   HubAdAnalytics analytics;
//   services.userData = &userData;
//   services.analytics = &analytics;
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "game/framework/ads/ad_services.h"

namespace engine {
class WallClock;
}

namespace VedazEvarav::User {

class UserDataAdUserData final : public Ads::AdUserData {
public:
    // `extraGames`: finished attempts counted on top of the stored ones for this run only, never
    // saved (a head start for tests and tools). `clock` must outlive this.
    explicit UserDataAdUserData(const engine::WallClock& clock, std::int32_t extraGames = 0) : clock_(clock), extraGames_(extraGames) {}

    std::int32_t GetTotalGames() const override;
    std::int32_t GetGamesSinceOpen() const override;
    std::optional<double> FirstLoginUnixSeconds() const override;
    std::int32_t IncrementInterstitialCount() override;
    std::int32_t IncrementRewardCount() override;
    bool ConversionValueIsAdImpressions() const override;

private:
    const engine::WallClock& clock_;
    std::int32_t extraGames_;
};

// Each of the ad manager's events goes out under its key of the framework's catalogue, its texts
// read as the kinds the key declares (counts as integers, intervals as seconds, "ad_watch_all" as
// a bool). A name the catalogue lacks is logged once and dropped.
class HubAdAnalytics final : public Ads::AdAnalytics {
public:
    void SendEvent(const std::string& name, const Parameters& parameters) override;
    void SendAdRevenueEvent(const Ads::AdRevenue& revenue) override;
    void UpdateConversionValue(std::int32_t type, std::int32_t value) override;

private:
    std::set<std::string> unknownNamesLogged_;
};

}  // namespace VedazEvarav::User
