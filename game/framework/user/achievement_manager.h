#pragma once
// Unlocks the achievements of its settings asset (content/settings/AchievementManager.json) when
// the user data's counters reach them, reports each once ("unlock_achievement") and keeps the
// unlocked keys under "AchievementDataKey". Achievements stored as unlocked are marked so at
// start, so they are never unlocked or reported again. With no achievements, the checks find
// nothing. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/settings_asset.h"
#include "game/framework/ads/conditions/calculator.h"
#include "game/framework/user/record_store.h"
#include "game/kit/game_event.h"

namespace VedazEvarav::User {

enum class AchievementType : std::int32_t {
    TotalGames = 2,
    TotalLoginDays = 12,
    ContinuousLoginDays = 13,
    BestScore = 21,
    TotalScore = 22,
    TotalContinueTimes = 32,
    BestExtensionParam = 101,
    TotalExtensionParam = 102,
};

struct Achievement {
    std::string key;
    std::string paramName;
    std::string howToUnlockText;
    std::int32_t value = 0;
    bool isUnlocked = false;
    AchievementType type = AchievementType::TotalGames;
    Conditions::CompareOperation compare = Conditions::CompareOperation::GreaterThanOrEqualTo;
    void Read(engine::SettingsReader& r);
};

class AchievementManager final : public engine::SettingsObject<AchievementManager> {
public:
    static constexpr const char* kAssetName = "AchievementManager";
    static constexpr const char* AchievementDataKey = "AchievementDataKey";

    void Read(engine::SettingsReader& r);
    void SetRecordStore(RecordStore store) { store_ = std::move(store); }
    // Loads the unlocked keys, marks those achievements, and checks the log-in achievements.
    void Init();
    void CheckLoginAchievements();
    void CheckGameAchievements();

    std::vector<Achievement> achievements;
    const std::vector<std::string>& UnlockedAchievementKeys() const { return unlocked_; }
    QuillonUtilities::GameEvent<const std::vector<Achievement>&> OnAchievementUnlocked;

private:
    struct Measure {
        AchievementType type;
        std::int64_t current;
        std::string key;  // the custom parameter's name, for the two custom types
    };
    void Unlock(const std::vector<Measure>& measures);

    std::vector<std::string> unlocked_;
    RecordStore store_;
    bool initialized_ = false;
};

}  // namespace VedazEvarav::User
