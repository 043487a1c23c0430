/*
 * Connects the ad code to the user data and to analytics. Ad events arrive as a name with text
 * parameters, while analytics takes typed keys, so a table built on first use maps each known name
 * to a function that converts the parameters and sends the event. Ad revenue and conversion values
 * have calls of their own and skip the table. The user-data side mostly passes questions on to
 * UserDataManager, adding an extra game count and working out the first log-in time.
 */
#include "game/framework/user/ad_service_links.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/analytics_services.h"
#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/user/user_data_manager.h"
#include "game/persistence/invariant_text.h"

namespace VedazEvarav::User {
namespace {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;
using Parameters = Ads::AdAnalytics::Parameters;

// A missing parameter and an empty one look the same to the callers.
std::string Text(const Parameters& p, const char* name) {
    auto it = p.find(name);
    return it == p.end() ? std::string() : it->second;
}

// Parses as a double when T is double and as a 32-bit integer for any other T, so a wider integer
// type would still be limited to 32 bits. Text such as "abc" is logged and the event still goes
// out, with 0.
template <class T>
T Number(const Parameters& p, const char* name) {
    const std::string text = Text(p, name);
    std::optional<T> value;
    if constexpr (std::is_same_v<T, double>) {
        value = invariant_text::ToDouble(text);
    } else {
        value = invariant_text::ToInt32(text);
    }
    if (!value) engine::Log::Warning("ad analytics: the parameter " + std::string(name) + " is not a number: \"" + text + "\"; 0 is sent");
    return value.value_or(T{});
}

using Sender = std::function<void(AnalyticsManager&, const Parameters&)>;

// Maps an event's name to the function that sends it. The names come from the keys themselves, so
// a renamed key is found under its new name. The table is a local static, built at the first call
// and shared by later ones.
const std::map<std::string, Sender, std::less<>>& Senders() {
    using K = DefaultEventKeys;
    static const std::map<std::string, Sender, std::less<>> senders = [] {
        std::map<std::string, Sender, std::less<>> s;
        const auto none = [&s](const Analytics::EventKey<>& key) {
            // The sender holds a reference to the key, not a copy, so the key objects must live as
            // long as this static table. The same goes for the helpers below.
            s[key.EventName()] = [&key](AnalyticsManager& hub, const Parameters&) { hub.SendEvent(key); };
        };
        const auto text = [&s](const Analytics::EventKey<std::string>& key, const char* name) {
            // `name` is kept as a bare pointer, which holds because the calls below pass string
            // literals.
            s[key.EventName()] = [&key, name](AnalyticsManager& hub, const Parameters& p) { hub.SendEvent(key, Text(p, name)); };
        };
        const auto count = [&s](const Analytics::EventKey<std::int32_t>& key, const char* name) {
            s[key.EventName()] = [&key, name](AnalyticsManager& hub, const Parameters& p) { hub.SendEvent(key, Number<std::int32_t>(p, name)); };
        };
        const auto seconds = [&s](const Analytics::EventKey<double>& key, const char* name) {
            s[key.EventName()] = [&key, name](AnalyticsManager& hub, const Parameters& p) { hub.SendEvent(key, Number<double>(p, name)); };
        };
        // Each line ties an event to the one parameter it carries, if it has one. A new ad event
        // needs a line here, or HubAdAnalytics::SendEvent drops it. The failure events carry a
        // "reason" and not the "ad_key".
        none(K::StartToLoadInterstitialAdKey());
        none(K::StartToLoadRewardAdKey());
        none(K::AdImpression5TimesKey());
        text(K::ShowBannerKey(), "ad_key");
        text(K::ClickBannerKey(), "ad_key");
        text(K::StartInterstitialAdKey(), "ad_key");
        text(K::ClickInterstitialAdKey(), "ad_key");
        text(K::EndInterstitialAdKey(), "ad_key");
        text(K::NotLoadedInterstitialAdKey(), "ad_key");
        text(K::FailToLoadInterstitialAdKey(), "reason");
        text(K::FailToPlayInterstitialAdKey(), "reason");
        text(K::StartRewardAdKey(), "ad_key");
        text(K::ClickRewardAdKey(), "ad_key");
        text(K::NotLoadedRewardAdKey(), "ad_key");
        text(K::FailToLoadRewardAdKey(), "reason");
        text(K::FailToPlayRewardAdKey(), "reason");
        count(K::CountInterstitialAdKey(), "interstitial_count");
        count(K::CountRewardAdKey(), "reward_count");
        seconds(K::IntervalFromLastInterstitialKey(), "interval");
        seconds(K::IntervalBetweenEndOfInterstitialKey(), "interval");
        const auto& end = K::EndRewardAdKey();
        // This event has two parameters, so none of the helpers fits. Only the exact text "true"
        // counts as watched to the end; "True", "1" or a missing parameter gives false.
        s[end.EventName()] = [&end](AnalyticsManager& hub, const Parameters& p) {
            hub.SendEvent(end, Text(p, "ad_key"), Text(p, "ad_watch_all") == "true");
        };
        return s;
    }();
    return senders;
}

}  // namespace

std::int32_t UserDataAdUserData::GetTotalGames() const {
    // Added in 64 bits and then capped, so the sum can't wrap to a negative count: 2147483640
    // games plus 20 extra make 2147483660, which is returned as 2147483647.
    const std::int64_t total = static_cast<std::int64_t>(UserDataManager::Instance().GetTotalGames()) + extraGames_;
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

std::int32_t UserDataAdUserData::GetGamesSinceOpen() const { return UserDataManager::Instance().GetCurrentGames(); }

std::optional<double> UserDataAdUserData::FirstLoginUnixSeconds() const {
    const UserDataManager& user = UserDataManager::Instance();
    // Before the user data is ready there is no install time to count from, so callers must handle
    // an empty result.
    if (!user.IsInitialized()) return std::nullopt;
    // Worked back from the present: at 1000000 seconds with 3600 since the install, the answer is
    // 996400.
    return clock_.NowUnixSeconds() - user.GetTimeSpanFromInstall();
}

// The ad counts are kept by UserDataManager, not here, so other users of the manager see the same
// numbers.
std::int32_t UserDataAdUserData::IncrementInterstitialCount() { return UserDataManager::Instance().IncrementInterstitialCount(); }
std::int32_t UserDataAdUserData::IncrementRewardCount() { return UserDataManager::Instance().IncrementRewardCount(); }

bool UserDataAdUserData::ConversionValueIsAdImpressions() const {
    return UserDataManager::Instance().GetConversionValueType() == ConversionValueType::AdImpressions;
}

void HubAdAnalytics::SendEvent(const std::string& name, const Parameters& parameters) {
    const auto& senders = Senders();
    auto it = senders.find(name);
    if (it == senders.end()) {
        // insert reports whether the name is new, so an unknown event is logged the first time and
        // dropped silently after that. The memory belongs to this object, so another instance
        // would log the name again.
        if (unknownNamesLogged_.insert(name).second) engine::Log::Error("ad analytics: no event key for \"" + name + "\"; the event is dropped");
        return;
    }
    it->second(AnalyticsManager::Instance(), parameters);
}

void HubAdAnalytics::SendAdRevenueEvent(const Ads::AdRevenue& revenue) {
    // Revenue is already typed, so it is copied field by field with no text parsing; just the ad
    // type is turned into a name.
    Analytics::AdRevenueReport report;
    report.Revenue = revenue.Revenue;
    report.CurrencyCode = revenue.CurrencyCode;
    report.AdType = Ads::ToString(revenue.Type);
    report.AdNetwork = revenue.AdNetwork;
    report.AdUnitId = revenue.AdUnitId;
    report.AdPlacementId = revenue.AdPlacementId;
    AnalyticsManager::Instance().SendAdRevenueEvent(report);
}

void HubAdAnalytics::UpdateConversionValue(std::int32_t type, std::int32_t value) {
    // Goes straight to AnalyticsServices, without passing through AnalyticsManager as the events
    // do.
    Analytics::AnalyticsServices::Instance().UpdateConversionValue(type, value);
}

}  // namespace VedazEvarav::User
