/*
 * Two sets of string constants, one for each naming vocabulary, with no logic of their own. The
 * social adapter's lookup tables draw their values from SocialNames and several of their keys from
 * CloudNames, so a changed spelling alters which events are translated and what is logged.
 */
#pragma once
// The standard event and parameter names the backends' SDKs supply. The local stand-ins record
// them as they stand.
namespace VedazEvarav::Analytics {

namespace CloudNames {
inline constexpr const char* kTutorialBegin = "tutorial_begin";
inline constexpr const char* kTutorialComplete = "tutorial_complete";
inline constexpr const char* kPostScore = "post_score";
inline constexpr const char* kUnlockAchievement = "unlock_achievement";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kScore = "score";
inline constexpr const char* kAchievementId = "achievement_id";
inline constexpr const char* kLevelName = "level_name";
inline constexpr const char* kQuantity = "quantity";
inline constexpr const char* kCurrency = "currency";
}  // namespace CloudNames

namespace SocialNames {
inline constexpr const char* kLevelAchieved = "level_achieved";
inline constexpr const char* kRated = "rated";
inline constexpr const char* kAchievementUnlocked = "achievement_unlocked";
inline constexpr const char* kTutorialCompletion = "tutorial_completion";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kContentId = "content_id";
// Spelled the same as CloudNames::kSuccess, so the parameter table's entry for it leaves the text
// unchanged.
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kMaxRatingValue = "max_rating_value";
}  // namespace SocialNames

}  // namespace VedazEvarav::Analytics
