/*
 * Pairs each remote setting's key string with the value to use when none was fetched. The type
 * argument of a key fixes the type of its default, so code that takes a RemoteKey gets name, type
 * and fallback together and cannot mix them up. The constants are inline constexpr, so many source
 * files can include them and still share one object for each key.
 */
#pragma once
// The game's remote configuration keys with their defaults, in the order the game manager reads
// them after a successful fetch.
#include <string_view>

// Text values use string_view over string literals, which live as long as the program, so a key
// can be copied freely without its name or default dangling.
template <class T>
struct RemoteKey {
    std::string_view name;
    T defaultValue;
};

namespace game_remote_keys {

// The key strings are matched by their spelling, not by the constant's name: a constant can be
// renamed freely, but a changed string asks for a different setting.
inline constexpr RemoteKey<float> kAdInterval{"ad_interval", 1.0f};
inline constexpr RemoteKey<float> kAdRewardInterval{"ad_reward_interval", 20.0f};
inline constexpr RemoteKey<std::string_view> kStagePatternId{"stage_pattern_id", "Default"};
inline constexpr RemoteKey<bool> kIsShowAdsAfterMoving{"is_show_ads_after_moving", true};
inline constexpr RemoteKey<bool> kCanFreeGetSkin{"can_free_get_skin", true};
inline constexpr RemoteKey<int> kPointGaugeNum{"point_gauge_num", 7};
inline constexpr RemoteKey<float> kBonusTimeLength{"bonus_time_length", 180.0f};
inline constexpr RemoteKey<float> kBonusTimeInterval{"bonus_time_interval", 420.0f};
inline constexpr RemoteKey<bool> kUseLevelSystem{"use_level_system", true};
inline constexpr RemoteKey<bool> kCanSuggestNoAds{"can_suggest_no_ads", false};
inline constexpr RemoteKey<int> kSkinviewTypeId{"skinview_type_id", 0};
inline constexpr RemoteKey<bool> kIsStepupSkinprice{"is_stepup_skinprice", false};
inline constexpr RemoteKey<bool> kIsAvailableChallengemode{"is_available_challengemode", false};
inline constexpr RemoteKey<bool> kChallengeStartByReward{"challenge_start_by_reward", true};
inline constexpr RemoteKey<std::string_view> kSkinOfPreseentBox{"skin_of_preseent_box", "Socket"};
inline constexpr RemoteKey<bool> kIsAvailableRulet{"is_available_rulet", true};
inline constexpr RemoteKey<bool> kIsSpinAfterAd{"is_spin_after_ad", false};
inline constexpr RemoteKey<int> kSkinPrice{"skin_price", 1000};
inline constexpr RemoteKey<bool> kShowNotifMark{"show_notif_mark", true};
inline constexpr RemoteKey<int> kSkinButtonType{"skin_button_type", 0};
inline constexpr RemoteKey<bool> kAdBeforeStageTransition{"ad_before_stage_transition", false};
inline constexpr RemoteKey<bool> kDisplayNormalRulet{"display_normal_rulet", true};
inline constexpr RemoteKey<bool> kDisplayTapToStart{"display_tap_to_start", false};

}  // namespace game_remote_keys
