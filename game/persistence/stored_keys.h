#pragma once
// The game's keys in the preference store with their types and defaults. Every key is used with one
// type only; modules name a key through these constants, never as a literal.
#include <string_view>

template <class T>
struct StoredKey {
    std::string_view name;
    T defaultValue;
};

namespace stored_keys {

// Stage-clear point gauge.
inline constexpr StoredKey<int> kStageClearPoint{"StageClearPoint", 0};
// Audio manager: sound on or off.
inline constexpr StoredKey<bool> kIsAvailableAudio{"IsAvailableAudio", true};
// Game user data.
inline constexpr StoredKey<int> kCoinNum{"CoinNum", 0};
inline constexpr StoredKey<bool> kIsEarnedRewardSkin{"IsEarnedRewardSkin", false};
inline constexpr StoredKey<bool> kIsFirstOpenGame{"IsFirstOpenGame", true};
// Vibration manager: vibration on or off.
inline constexpr StoredKey<bool> kVibrationEnable{"VibrationEnable", true};
// Skin window: the first skin has not been got yet.
inline constexpr StoredKey<bool> kIsFirstGetSkin{"IsFirstGetSkin", true};
// Game manager: the level counter, counted from 1 (the game manager keeps it from 1 to kMaxLevel).
inline constexpr StoredKey<int> kCurrentLevel{"CurrentLevel", 1};
// The highest level: far past any player, and low enough that no sum on a level can overflow. A
// clear at it keeps it.
inline constexpr int kMaxLevel = 1'000'000;

// Challenge data: the key is the challenge asset's name followed by the suffix.
inline constexpr std::string_view kChallengeIsCompletedSuffix = "IsCompleted";
inline constexpr bool kChallengeIsCompletedDefault = false;
inline constexpr std::string_view kChallengeClearTimeSuffix = "ClearTime";
inline constexpr float kChallengeClearTimeDefault = 0.0f;

}  // namespace stored_keys
