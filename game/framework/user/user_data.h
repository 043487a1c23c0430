#pragma once
// The player's stored history: games played and cleared, log-in days, continues, ad counts, the
// first and last launch (local time, "yyyyMMddHHmmss") and the first installed version. Stored as
// JSON with its members in this order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/wall_clock.h"

namespace VedazEvarav::User {

struct ExtensionValue {
    std::int32_t Best = 0;
    std::int32_t Total = 0;
};

struct VirtualCoin {
    std::string key;
    std::int64_t accumulation = 0;
    std::int64_t current = 0;
};

struct UserData {
    static constexpr const char* kMinDate = "00010101000000";

    std::int32_t TotalGames = 0;
    std::int32_t TotalClearedGames = 0;
    std::int32_t TotalLoginDays = 0;
    std::int32_t ContinuousLoginDays = 0;
    std::string firstLongDateString = kMinDate;
    std::string lastLongDateString = kMinDate;
    std::int32_t TotalSessions = 0;
    std::int32_t BestScore = 0;
    std::int32_t TotalScore = 0;
    std::int32_t TotalContinues = 0;
    std::int32_t TotalInterstitials = 0;
    std::int32_t TotalRewards = 0;
    std::string FirstInstallVersion;
    std::vector<std::string> ExtensionValueKeys;
    std::vector<ExtensionValue> ExtensionValues;
    std::vector<VirtualCoin> VirtualCoins;

    // The date views; a text that does not parse reads as the minimum date.
    engine::LocalDateTime FirstLoginDate() const { return ParseDate(firstLongDateString); }
    engine::LocalDateTime LastLoginDate() const { return ParseDate(lastLongDateString); }
    void SetFirstLoginDate(const engine::LocalDateTime& date) { firstLongDateString = FormatDate(date); }
    void SetLastLoginDate(const engine::LocalDateTime& date) { lastLongDateString = FormatDate(date); }

    std::string ToJson() const;
    // None when the text is not a record (a member of the wrong type, not JSON at all).
    static std::optional<UserData> FromJson(std::string_view text);

    static engine::LocalDateTime MinDate();
    static engine::LocalDateTime ParseDate(std::string_view text);
    static std::string FormatDate(const engine::LocalDateTime& date);
};

// Days from 0001-01-01 to the date (proleptic Gregorian), for whole-day differences.
std::int64_t DayNumber(const engine::LocalDateTime& date);
// Seconds from `from` to `to`, both read as times of one zone.
double SecondsBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to);

}  // namespace VedazEvarav::User
