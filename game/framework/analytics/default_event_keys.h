/*
 * Declares the typed keys with which callers name an event and its values. The template arguments
 * of a key state how many values the event takes, in which order and of which C++ type; the names
 * sent are set where the functions are defined. The accessors return references to shared keys,
 * which may be held, while the Create functions return keys that belong to the caller. Everything
 * is static, so no object of the class is needed.
 */
#pragma once
// The framework's own event catalogue. Each key is built once, on first use, and kept for the run;
// the factories build a new key on every call.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/framework/analytics/event_key.h"

namespace VedazEvarav::Analytics {

class DefaultEventKeys {
public:
    static const EventKey<>& BeginTutorialKey();
    static const EventKey<bool>& CompleteTutorialKey();
    // The values are the score, the score group and the continue count. The two integers have the
    // same type, so swapping them still compiles.
    static const EventKey<std::int32_t, std::string, std::int32_t>& PostScoreKey();
    static const EventKey<std::int32_t>& PostBestScoreKey();
    static const EventKey<std::string>& UnlockAchievementKey();
    // The group comes first and the achievement id second, whereas UnlockAchievementKey starts
    // with the id.
    static const EventKey<std::string, std::string>& UnlockGroupAchievementKey();
    static const EventKey<std::int32_t>& PostRateScoreKey();
    static const EventKey<>& FailToShowRateDialogKey();
    static const EventKey<std::string>& StartStageKey();
    static const EventKey<std::string, bool>& EndStageKey();
    static const EventKey<std::string>& FirstStartStageKey();
    static const EventKey<std::string, std::int32_t>& FirstClearStageKey();
    static const EventKey<>& StartPlaythroughKey();
    // The 64-bit score needs a std::int64_t; the continue count after it stays at 32 bits.
    static const EventKey<std::string, std::int64_t, std::int32_t>& PostStageScoreKey();
    static const EventKey<>& AdImpression5TimesKey();
    static const EventKey<>& Play10TimesKey();
    // The amount comes first, followed by its currency, the ad type and the ad network.
    static const EventKey<double, std::string, std::string, std::string>& PaidAdRevenue();
    static const EventKey<std::string>& ShowBannerKey();
    static const EventKey<std::string>& ClickBannerKey();
    static const EventKey<>& StartToLoadInterstitialAdKey();
    static const EventKey<std::string>& FailToLoadInterstitialAdKey();
    static const EventKey<std::string>& StartInterstitialAdKey();
    static const EventKey<std::string>& FailToPlayInterstitialAdKey();
    static const EventKey<std::string>& ClickInterstitialAdKey();
    static const EventKey<std::string>& EndInterstitialAdKey();
    // Takes a number and no ad key, so it cannot be broken down by ad; CountRewardAdKey is built
    // the same way.
    static const EventKey<std::int32_t>& CountInterstitialAdKey();
    static const EventKey<std::string>& NotLoadedInterstitialAdKey();
    static const EventKey<>& StartToLoadRewardAdKey();
    static const EventKey<std::string>& FailToLoadRewardAdKey();
    static const EventKey<std::string>& StartRewardAdKey();
    static const EventKey<std::string>& FailToPlayRewardAdKey();
    static const EventKey<std::string>& ClickRewardAdKey();
    // The flag is true when the ad was watched to the end.
    static const EventKey<std::string, bool>& EndRewardAdKey();
    static const EventKey<std::int32_t>& CountRewardAdKey();
    static const EventKey<std::string>& NotLoadedRewardAdKey();
    static const EventKey<std::string, std::string>& StartCrossPromotionAdKey();
    static const EventKey<std::string, std::string>& ClickCrossPromotionAdKey();
    static const EventKey<double>& IntervalFromLastInterstitialKey();
    static const EventKey<double>& IntervalBetweenEndOfInterstitialKey();
    static const EventKey<std::string, std::int32_t>& GetSkinKey();
    static const EventKey<std::string>& ChangeSkinKey();
    // The number is the conversion value and the text its type.
    static const EventKey<std::int32_t, std::string>& ConversionValueEventKey();

    // "post_ext_<key in lower case>" with "value".
    static EventKey<std::int32_t> CreateExtKey(std::string_view key);
    // "post_ext_<key in lower case>_best" with "value".
    static EventKey<std::int32_t> CreateExtBestKey(std::string_view key);
    // "<type>_get" with "<type>_id" and the quantity.
    static EventKey<std::string, std::int32_t> CreateGetAnyItemEventKey(std::string_view type);
    // "<type>_consume" with "<type>_id" and the quantity.
    static EventKey<std::string, std::int32_t> CreateConsumeAnyItemEventKey(std::string_view type);
};

}  // namespace VedazEvarav::Analytics
