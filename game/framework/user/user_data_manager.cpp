/*
 * Owns the player's record in memory and writes it back through the record store after each
 * counted change. Init comes first: it loads the record or starts a new one, fills in the first
 * launch date and version, and registers for remote configuration. Login and the Increment methods
 * then change data_, save it, and, for log-ins, games and continues, have the achievements checked
 * against the new totals. The conversion value type is held apart from the record and comes from
 * the settings or the remote configuration.
 */
#include "game/framework/user/user_data_manager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/app_info.h"
#include "engine/platform/settings_reader.h"
#include "game/framework/analytics/analytics_services.h"
#include "game/framework/remoteconfig/remote_config_manager.h"
#include "game/framework/user/achievement_manager.h"

namespace VedazEvarav::User {
namespace {

// Counters stop at the 32-bit limit instead of wrapping.
std::int32_t Add(std::int32_t a, std::int32_t b) {
    // The sum is formed in 64 bits, so 2147483647 + 1 is seen as too large and gives 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(sum);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::optional<ConversionValueType> ParseConversionValueType(std::string_view text) {
    const std::string lower = Lower(text);
    static const std::pair<const char*, ConversionValueType> names[] = {{"none", ConversionValueType::None},
                                                                         {"sessions", ConversionValueType::Sessions},
                                                                         {"adimpressions", ConversionValueType::AdImpressions},
                                                                         {"revenue", ConversionValueType::Revenue}};
    for (const auto& [name, value] : names) {
        // Accepts a name in any letter case or the enum's number as text.
        if (lower == name || lower == std::to_string(static_cast<int>(value))) return value;
    }
    engine::Log::Warning("Cannot convert: \"" + std::string(text) + "\" to ConversionValueType.");
    return std::nullopt;
}

void UserDataManager::Read(engine::SettingsReader& r) {
    std::string type;
    r.Field("conversionValueType", type);
    if (!type.empty()) {
        // An unknown word is logged by the parser and leaves the current type in place.
        if (auto parsed = ParseConversionValueType(type)) conversionValueType_ = *parsed;
    }
    r.Field("scoreGroups", scoreGroups);
}

engine::LocalDateTime UserDataManager::Now() { return engine::WallClock::Installed().NowLocal(); }

void UserDataManager::Init() {
    // A second call does nothing, so counts made since the first are not overwritten by a reload
    // and the listener is not added twice.
    if (initialized_) return;
    initialized_ = true;
    data_ = {};
    if (store_.load) {
        if (std::optional<std::string> text = store_.load(UserDataKey)) {
            if (std::optional<UserData> loaded = UserData::FromJson(*text)) {
                data_ = std::move(*loaded);
            } else {
                engine::Log::Error(std::string("UserDataManager: the stored \"") + UserDataKey + "\" is not a record; a new one is started");
                // Has to happen before the SaveData below, which writes a new record under the
                // same key.
                if (store_.moveAside) store_.moveAside(UserDataKey, "it is not a user data record");
            }
        }
    }
    // True for a new record, whose date is the minimum, and for a stored text that does not parse:
    // "2023-01-01" has 10 characters, reads as the minimum date and is replaced by the present
    // time.
    if (data_.firstLongDateString == UserData::FormatDate(UserData::MinDate()) ||
        UserData::FormatDate(data_.FirstLoginDate()) == UserData::kMinDate) {
        data_.SetFirstLoginDate(Now());
        SaveData();
    }
    auto& remote = RemoteConfig::RemoteConfigManager::Instance();
    if (remote.IsConnected()) {
        remote.AddFetchedForABTestEventListener(
            [] {
                // The manager is looked up when the event arrives, so the listener holds no
                // pointer to this object.
                UserDataManager& manager = UserDataManager::Instance();
                manager.ApplyRemoteConversionValueType(RemoteConfig::RemoteConfigManager::Instance().GetString(ConversionValueTypeKey, ""));
            },
            [](RemoteConfig::Error) {});
    }
    // all_of is true for an empty range, so an empty version counts as blank as well as one made
    // of spaces. Once filled, the version is kept through later updates of the app.
    const bool blank = std::all_of(data_.FirstInstallVersion.begin(), data_.FirstInstallVersion.end(),
                                   [](unsigned char c) { return std::isspace(c); });
    if (blank) {
        data_.FirstInstallVersion = std::string(engine::AppVersion());
        SaveData();
    }
    Analytics::AnalyticsServices::Instance().SetCloudUserPropertyFirstInstallVersion(data_.FirstInstallVersion);
}

void UserDataManager::ApplyRemoteConversionValueType(std::string_view text) {
    // The shipped configuration leaves the key empty: nothing to convert, the current type stays.
    if (text.empty()) return;
    if (auto parsed = ParseConversionValueType(text)) {
        conversionValueType_ = *parsed;
        return;
    }
    engine::Log::Error(
        "リモート設定で\"conversion_value_type\"を設定してください。それまでは現在のタイプを使います。 / Set \"conversion_value_type\" in the "
        "remote configuration; the current type is used meanwhile.");
}

// Compares calendar days, not elapsed hours: a log-in at 23:50 and another at 00:10 are one day
// apart. Returns true for the first log-in of a new day.
bool UserDataManager::Login() {
    const engine::LocalDateTime now = Now();
    const std::int64_t days = DayNumber(now) - DayNumber(data_.LastLoginDate());
    bool firstToday = false;
    if (days >= 1) {
        data_.TotalLoginDays = Add(data_.TotalLoginDays, 1);
        // Last log-in on the 10th and now the 11th extends the run by one; now the 13th gives days
        // = 3 and the run restarts at 1. A new player's last date is the minimum date, so the run
        // starts at 1 too.
        data_.ContinuousLoginDays = days == 1 ? Add(data_.ContinuousLoginDays, 1) : 1;
        firstToday = true;
    }
    data_.SetLastLoginDate(now);
    // Saved on repeat log-ins of the same day as well, since the last log-in time has moved.
    SaveData();
    AchievementManager::Instance().CheckLoginAchievements();
    return firstToday;
}

// Returns the lifetime total after counting, which StageScoreManager compares with 10. A delta of
// zero or less changes nothing and skips both the save and the achievement check.
std::int32_t UserDataManager::IncrementGamePlayCount(bool isSuccess, std::int32_t delta) {
    if (delta < 0) {
        engine::Log::Error("UserDataManager.IncrementGamePlayCount: Must greater than 0 (got " + std::to_string(delta) + "); nothing counted");
        return data_.TotalGames;
    }
    if (delta == 0) return data_.TotalGames;
    // Kept outside data_, so this count is not part of the saved record.
    currentGames_ = Add(currentGames_, delta);
    data_.TotalGames = Add(data_.TotalGames, delta);
    if (isSuccess) data_.TotalClearedGames = Add(data_.TotalClearedGames, delta);
    SaveData();
    AchievementManager::Instance().CheckGameAchievements();
    return data_.TotalGames;
}

void UserDataManager::IncrementContinueCount(std::int32_t delta) {
    if (delta < 0) {
        engine::Log::Error("UserDataManager.IncrementContinueCount: Must greater than 0 (got " + std::to_string(delta) + "); nothing counted");
        return;
    }
    // StageScoreManager passes 0 for a clear without continues; returning here spares a needless
    // write.
    if (delta == 0) return;
    data_.TotalContinues = Add(data_.TotalContinues, delta);
    SaveData();
    AchievementManager::Instance().CheckGameAchievements();
}

// Returns the new lifetime total. Unlike the game counts, the ad counts do not trigger an
// achievement check.
std::int32_t UserDataManager::IncrementInterstitialCount() {
    data_.TotalInterstitials = Add(data_.TotalInterstitials, 1);
    SaveData();
    return data_.TotalInterstitials;
}

std::int32_t UserDataManager::IncrementRewardCount() {
    data_.TotalRewards = Add(data_.TotalRewards, 1);
    SaveData();
    return data_.TotalRewards;
}

// Seconds since the stored first launch, by local clock readings, so changing the device's clock
// or time zone shifts the result.
double UserDataManager::GetTimeSpanFromInstall() const { return SecondsBetween(data_.FirstLoginDate(), Now()); }

void UserDataManager::SaveData() {
    // Writes the whole record. With no save function the data lives in memory alone.
    if (store_.save) store_.save(UserDataKey, data_.ToJson());
}

}  // namespace VedazEvarav::User
