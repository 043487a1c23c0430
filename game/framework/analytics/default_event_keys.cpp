/*
 * Defines the names and parameter names under which the framework's events are sent. Each accessor
 * holds its key in a function-local static, which C++ initialises once even when threads race for
 * it, and returns a reference that stays valid until the program ends. The parameter names stand
 * in the same order as the template arguments, so the two have to be changed together. The
 * factories at the end compose names from a caller's text and return new keys by value.
 */
#include "game/framework/analytics/default_event_keys.h"

#include <cctype>

#include "game/framework/analytics/predefined_names.h"

namespace VedazEvarav::Analytics {

const EventKey<>& DefaultEventKeys::BeginTutorialKey() {
    static const EventKey<> key(CloudNames::kTutorialBegin);
    return key;
}

const EventKey<bool>& DefaultEventKeys::CompleteTutorialKey() {
    static const EventKey<bool> key(CloudNames::kTutorialComplete, CloudNames::kSuccess);
    return key;
}

// Shares its event name with PostStageScoreKey, which has other parameters, so reports on that
// event see both shapes.
const EventKey<std::int32_t, std::string, std::int32_t>& DefaultEventKeys::PostScoreKey() {
    static const EventKey<std::int32_t, std::string, std::int32_t> key(CloudNames::kPostScore, CloudNames::kScore, "score_group", "continue_count");
    return key;
}

const EventKey<std::int32_t>& DefaultEventKeys::PostBestScoreKey() {
    static const EventKey<std::int32_t> key("post_best_score", CloudNames::kScore);
    return key;
}

const EventKey<std::string>& DefaultEventKeys::UnlockAchievementKey() {
    static const EventKey<std::string> key(CloudNames::kUnlockAchievement, CloudNames::kAchievementId);
    return key;
}

const EventKey<std::string, std::string>& DefaultEventKeys::UnlockGroupAchievementKey() {
    // The static is const, so the setter has to run on a local key inside this lambda, once,
    // before the result is stored. Counted from zero, index 1 is the achievement id and 0 the
    // group. The event name is the same as in UnlockAchievementKey.
    static const EventKey<std::string, std::string> key = [] {
        EventKey<std::string, std::string> made(CloudNames::kUnlockAchievement, "achievement_group", CloudNames::kAchievementId);
        made.SetMainParamIndex(1);
        return made;
    }();
    return key;
}

const EventKey<std::int32_t>& DefaultEventKeys::PostRateScoreKey() {
    static const EventKey<std::int32_t> key("post_rate_score", CloudNames::kScore);
    return key;
}

const EventKey<>& DefaultEventKeys::FailToShowRateDialogKey() {
    static const EventKey<> key("fail_to_show_rate_dialog");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::StartStageKey() {
    static const EventKey<std::string> key("stage_start", CloudNames::kLevelName);
    return key;
}

// One event covers both outcomes of a stage; only the success flag tells them apart.
const EventKey<std::string, bool>& DefaultEventKeys::EndStageKey() {
    static const EventKey<std::string, bool> key("stage_end", CloudNames::kLevelName, CloudNames::kSuccess);
    return key;
}

// Nothing here tests that it is the first start; the caller has to send it just once per stage.
const EventKey<std::string>& DefaultEventKeys::FirstStartStageKey() {
    static const EventKey<std::string> key("stage_first_start", CloudNames::kLevelName);
    return key;
}

// Sent as "stage_first_end", although the method speaks of a clear; search reports for that name.
const EventKey<std::string, std::int32_t>& DefaultEventKeys::FirstClearStageKey() {
    static const EventKey<std::string, std::int32_t> key("stage_first_end", CloudNames::kLevelName, "failure_count");
    return key;
}

const EventKey<>& DefaultEventKeys::StartPlaythroughKey() {
    static const EventKey<> key("playthrough_start");
    return key;
}

// The score is 64 bits wide here but 32 in PostScoreKey, and the stage name takes the first place.
const EventKey<std::string, std::int64_t, std::int32_t>& DefaultEventKeys::PostStageScoreKey() {
    static const EventKey<std::string, std::int64_t, std::int32_t> key(CloudNames::kPostScore, CloudNames::kLevelName, CloudNames::kScore, "continue_count");
    return key;
}

// The 5 is only part of the name. The caller counts the impressions and decides when to send, and
// the same holds for the 10 in Play10TimesKey.
const EventKey<>& DefaultEventKeys::AdImpression5TimesKey() {
    static const EventKey<> key("ad_impression_5_times");
    return key;
}

const EventKey<>& DefaultEventKeys::Play10TimesKey() {
    static const EventKey<> key("play_10_times");
    return key;
}

// The last three values are all strings, so swapping currency, ad type and network still compiles
// and would only show in the reports.
const EventKey<double, std::string, std::string, std::string>& DefaultEventKeys::PaidAdRevenue() {
    static const EventKey<double, std::string, std::string, std::string> key("ad_revenue_paid", "value", CloudNames::kCurrency, "ad_type", "ad_network");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::ShowBannerKey() {
    static const EventKey<std::string> key("ad_banner_show", "ad_key");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::ClickBannerKey() {
    static const EventKey<std::string> key("ad_banner_click", "ad_key");
    return key;
}

const EventKey<>& DefaultEventKeys::StartToLoadInterstitialAdKey() {
    static const EventKey<> key("ad_interstitial_starttoload");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::FailToLoadInterstitialAdKey() {
    static const EventKey<std::string> key("ad_interstitial_failtoload", "reason");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::StartInterstitialAdKey() {
    static const EventKey<std::string> key("ad_interstitial_start", "ad_key");
    return key;
}

// Carries the reason and not the ad key that the start, click and end events have; both are
// strings, so the compiler does not catch a mix-up.
const EventKey<std::string>& DefaultEventKeys::FailToPlayInterstitialAdKey() {
    static const EventKey<std::string> key("ad_interstitial_failtoplay", "reason");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::ClickInterstitialAdKey() {
    static const EventKey<std::string> key("ad_interstitial_click", "ad_key");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::EndInterstitialAdKey() {
    static const EventKey<std::string> key("ad_interstitial_end", "ad_key");
    return key;
}

const EventKey<std::int32_t>& DefaultEventKeys::CountInterstitialAdKey() {
    static const EventKey<std::int32_t> key("ad_interstitial_count", "interstitial_count");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::NotLoadedInterstitialAdKey() {
    static const EventKey<std::string> key("ad_interstitial_notloaded", "ad_key");
    return key;
}

const EventKey<>& DefaultEventKeys::StartToLoadRewardAdKey() {
    static const EventKey<> key("ad_reward_starttoload");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::FailToLoadRewardAdKey() {
    static const EventKey<std::string> key("ad_reward_failtoload", "reason");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::StartRewardAdKey() {
    static const EventKey<std::string> key("ad_reward_start", "ad_key");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::FailToPlayRewardAdKey() {
    static const EventKey<std::string> key("ad_reward_failtoplay", "reason");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::ClickRewardAdKey() {
    static const EventKey<std::string> key("ad_reward_click", "ad_key");
    return key;
}

// Unlike the interstitial's end event, this one also says whether the ad was watched to the end,
// so an ad broken off early uses the same event with false.
const EventKey<std::string, bool>& DefaultEventKeys::EndRewardAdKey() {
    static const EventKey<std::string, bool> key("ad_reward_end", "ad_key", "ad_watch_all");
    return key;
}

const EventKey<std::int32_t>& DefaultEventKeys::CountRewardAdKey() {
    static const EventKey<std::int32_t> key("ad_reward_count", "reward_count");
    return key;
}

const EventKey<std::string>& DefaultEventKeys::NotLoadedRewardAdKey() {
    static const EventKey<std::string> key("ad_reward_notloaded", "ad_key");
    return key;
}

// Has the same two parameters as the click event below, so starts and clicks can be compared for
// each app and each ad file.
const EventKey<std::string, std::string>& DefaultEventKeys::StartCrossPromotionAdKey() {
    static const EventKey<std::string, std::string> key("ad_crosspromotion_start", "app_identifier", "ad_file_name");
    return key;
}

const EventKey<std::string, std::string>& DefaultEventKeys::ClickCrossPromotionAdKey() {
    static const EventKey<std::string, std::string> key("ad_crosspromotion_click", "app_identifier", "ad_file_name");
    return key;
}

// Uses the same parameter name as IntervalBetweenEndOfInterstitialKey, so only the event name
// separates the two measurements. The key does not state a unit.
const EventKey<double>& DefaultEventKeys::IntervalFromLastInterstitialKey() {
    static const EventKey<double> key("interval_from_last_interstitial", "interval");
    return key;
}

const EventKey<double>& DefaultEventKeys::IntervalBetweenEndOfInterstitialKey() {
    static const EventKey<double> key("interval_between_end_of_interstitial", "interval");
    return key;
}

// Equal in names and types to what CreateGetAnyItemEventKey("skin") builds: "skin_get" with
// "skin_id" and the quantity. A change to one without the other would split the event.
const EventKey<std::string, std::int32_t>& DefaultEventKeys::GetSkinKey() {
    static const EventKey<std::string, std::int32_t> key("skin_get", "skin_id", CloudNames::kQuantity);
    return key;
}

const EventKey<std::string>& DefaultEventKeys::ChangeSkinKey() {
    static const EventKey<std::string> key("skin_change", "skin_id");
    return key;
}

const EventKey<std::int32_t, std::string>& DefaultEventKeys::ConversionValueEventKey() {
    static const EventKey<std::int32_t, std::string> key("conversion_value", "value", "type");
    return key;
}

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes above 127.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

}  // namespace

// "Coins" gives "post_ext_coins", and so does "COINS": keys that differ only in case end up in one
// event.
EventKey<std::int32_t> DefaultEventKeys::CreateExtKey(std::string_view key) { return EventKey<std::int32_t>("post_ext_" + Lower(key), "value"); }

// "Coins" gives "post_ext_coins_best". CreateExtKey("coins_best") would give the same name, so
// plain keys should not end in "_best".
EventKey<std::int32_t> DefaultEventKeys::CreateExtBestKey(std::string_view key) {
    return EventKey<std::int32_t>("post_ext_" + Lower(key) + "_best", "value");
}

// The type is used as it stands, without lowering: "gem" gives "gem_get" with "gem_id", but "Gem"
// a separate "Gem_get" with "Gem_id".
EventKey<std::string, std::int32_t> DefaultEventKeys::CreateGetAnyItemEventKey(std::string_view type) {
    return EventKey<std::string, std::int32_t>(std::string(type) + "_get", std::string(type) + "_id", CloudNames::kQuantity);
}

// Uses the same id and quantity parameters as the get event, so items gained and spent can be set
// against each other, provided both calls spell the type alike.
EventKey<std::string, std::int32_t> DefaultEventKeys::CreateConsumeAnyItemEventKey(std::string_view type) {
    return EventKey<std::string, std::int32_t>(std::string(type) + "_consume", std::string(type) + "_id", CloudNames::kQuantity);
}

}  // namespace VedazEvarav::Analytics
