/*
 * Compares counters from the user data with the conditions in the settings and records which
 * achievements have been reached. Init restores the stored keys and marks their achievements, then
 * makes the log-in check; the game check is left to callers. Both checks turn counters into a list
 * of measures and pass it to Unlock, which does the matching, reporting and saving. The isUnlocked
 * flags and the key list must agree, since the flags prevent a second unlock and the list is what
 * gets stored.
 */
#include "game/framework/user/achievement_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/settings_reader.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/user/user_data_manager.h"

namespace VedazEvarav::User {

void Achievement::Read(engine::SettingsReader& r) {
    r.Field("key", key);
    r.Field("paramName", paramName);
    r.Field("howToUnlockText", howToUnlockText);
    r.Field("value", value);
    r.Field("type", type,
            {{"TotalGames", AchievementType::TotalGames},
             {"TotalLoginDays", AchievementType::TotalLoginDays},
             {"ContinuousLoginDays", AchievementType::ContinuousLoginDays},
             {"BestScore", AchievementType::BestScore},
             {"TotalScore", AchievementType::TotalScore},
             {"TotalContinueTimes", AchievementType::TotalContinueTimes},
             {"BestExtensionParam", AchievementType::BestExtensionParam},
             {"TotalExtensionParam", AchievementType::TotalExtensionParam}});
    using Op = Conditions::CompareOperation;
    r.Field("compare", compare,
            {{"Equal", Op::Equal},
             {"NotEqual", Op::NotEqual},
             {"Greater", Op::Greater},
             {"Less", Op::Less},
             {"GreaterThanOrEqualTo", Op::GreaterThanOrEqualTo},
             {"LessThanOrEqualTo", Op::LessThanOrEqualTo}});
}

void AchievementManager::Read(engine::SettingsReader& r) { r.Field("achievements", achievements); }

// Does its work once, so the record store and the achievements have to be in place before the
// first call.
void AchievementManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    unlocked_.clear();
    if (store_.load) {
        if (auto text = store_.load(AchievementDataKey)) {
            // With exceptions turned off, broken text gives a discarded value that is not an
            // object, so it takes the same path as JSON of the wrong shape.
            const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_object() && j.contains("UnlockedAchievementKeys") && j["UnlockedAchievementKeys"].is_array()) {
                for (const auto& key : j["UnlockedAchievementKeys"]) {
                    if (key.is_string()) unlocked_.push_back(key.get<std::string>());
                }
            } else {
                engine::Log::Error(std::string("AchievementManager: the stored \"") + AchievementDataKey + "\" is not a record; it starts empty");
                // The next unlock saves under this same key, so the unreadable record is handed
                // over to be put aside first.
                if (store_.moveAside) store_.moveAside(AchievementDataKey, "it is not an achievement record");
            }
        }
    }
    // Keys without a matching achievement stay in unlocked_ and are written back at the next save,
    // so an achievement taken out of the settings and later restored is still unlocked.
    for (Achievement& a : achievements) a.isUnlocked = std::find(unlocked_.begin(), unlocked_.end(), a.key) != unlocked_.end();
    // Must follow the marking above, or log-in achievements already stored would be unlocked and
    // reported again.
    CheckLoginAchievements();
}

void AchievementManager::CheckLoginAchievements() {
    const UserDataManager& user = UserDataManager::Instance();
    Unlock({{AchievementType::TotalLoginDays, user.GetTotalLoginDays(), ""}, {AchievementType::ContinuousLoginDays, user.GetContinuousLoginDays(), ""}});
}

void AchievementManager::CheckGameAchievements() {
    const UserDataManager& user = UserDataManager::Instance();
    std::vector<Measure> measures = {{AchievementType::TotalGames, user.GetTotalGames(), ""},
                                     {AchievementType::BestScore, user.GetBestScore(), ""},
                                     {AchievementType::TotalScore, user.GetTotalScore(), ""},
                                     {AchievementType::TotalContinueTimes, user.GetTotalContinues(), ""}};
    const UserData& data = user.Data();
    // Names and values are two lists matched by index, and the shorter one sets the end: 3 names
    // with 2 values give 2 pairs and so 4 measures, a total and a best for each.
    for (std::size_t i = 0; i < data.ExtensionValueKeys.size() && i < data.ExtensionValues.size(); ++i) {
        measures.push_back({AchievementType::TotalExtensionParam, data.ExtensionValues[i].Total, data.ExtensionValueKeys[i]});
        measures.push_back({AchievementType::BestExtensionParam, data.ExtensionValues[i].Best, data.ExtensionValueKeys[i]});
    }
    Unlock(measures);
}

// Works in two passes: the first collects matches without changing anything, the second marks and
// reports them. Listeners and the record store thus get one call for the whole group, while
// analytics gets an event for each achievement.
void AchievementManager::Unlock(const std::vector<Measure>& measures) {
    if (achievements.empty()) return;
    std::vector<Achievement*> collected;
    for (const Measure& m : measures) {
        for (Achievement& a : achievements) {
            if (a.isUnlocked || a.type != m.type) continue;
            // Custom parameters share two types, so the name has to match as well. For the other
            // types paramName is ignored.
            if ((m.type == AchievementType::TotalExtensionParam || m.type == AchievementType::BestExtensionParam) && a.paramName != m.key) continue;
            if (!Conditions::Calculator::Calculate<std::int64_t>(m.current, a.compare, a.value)) continue;
            // The flag isn't set until the second pass, so an achievement met by two measures, as
            // when a parameter name is listed twice, would otherwise be collected twice.
            if (std::find(collected.begin(), collected.end(), &a) == collected.end()) collected.push_back(&a);
        }
    }
    if (collected.empty()) return;
    std::vector<Achievement> unlockedNow;
    for (Achievement* a : collected) {
        unlocked_.push_back(a->key);
        a->isUnlocked = true;
        // Copied after the flag is set, so listeners receive it with isUnlocked true.
        unlockedNow.push_back(*a);
        Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::UnlockAchievementKey(), a->key);
    }
    // The flags are already set here, so a listener that starts another check can't unlock the
    // same achievements again. Keys such a check adds are included in the save below.
    OnAchievementUnlocked.Raise(unlockedNow);
    // Writes the full key list, not just the new ones, in the shape Init reads:
    // {"UnlockedAchievementKeys":["a","b"]}.
    if (store_.save) store_.save(AchievementDataKey, nlohmann::json{{"UnlockedAchievementKeys", unlocked_}}.dump());
}

}  // namespace VedazEvarav::User
