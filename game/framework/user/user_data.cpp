/*
 * Converts the user data record to and from JSON and does the calendar arithmetic for its dates.
 * Reading is all or nothing: a member that is absent keeps its default, but one that cannot be
 * converted rejects the record. Dates are stored as 14 digits, and any text ParseDate refuses
 * becomes the minimum date, which callers can test for. DayNumber turns a date into a running day
 * count, on which SecondsBetween builds.
 */
#include "game/framework/user/user_data.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace VedazEvarav::User {
namespace {

// By the Gregorian rule 1900 is not a leap year, while 2000 is.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

template <class T>
bool Take(const nlohmann::json& j, const char* name, T& out) {
    if (!j.contains(name)) return true;  // an older record lacks it: the default stands
    try {
        out = j.at(name).get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

engine::LocalDateTime UserData::MinDate() {
    engine::LocalDateTime min;
    min.year = 1;
    min.month = 1;
    min.day = 1;
    return min;
}

engine::LocalDateTime UserData::ParseDate(std::string_view text) {
    // The field widths below add up to 14, so this check also keeps the index within the text.
    if (text.size() != 14) return MinDate();
    int v[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t at = 0;
    for (int f = 0; f < 6; ++f) {
        for (int i = 0; i < widths[f]; ++i, ++at) {
            if (text[at] < '0' || text[at] > '9') return MinDate();
            // Builds the number digit by digit: "2024" goes 2, 20, 202, 2024.
            v[f] = v[f] * 10 + (text[at] - '0');
        }
    }
    // The month is checked before DaysInMonth uses it as an array index, so the order of the tests
    // matters. "20230229000000" fails here, as February 2023 has 28 days.
    if (v[0] < 1 || v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > DaysInMonth(v[0], v[1]) || v[3] > 23 || v[4] > 59 || v[5] > 59) return MinDate();
    engine::LocalDateTime date;
    date.year = v[0];
    date.month = v[1];
    date.day = v[2];
    date.hour = v[3];
    date.minute = v[4];
    date.second = v[5];
    return date;
}

std::string UserData::FormatDate(const engine::LocalDateTime& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

// Counts from 1 March of year 0, so 0001-01-01 gives 306. Use differences between two results, not
// a single value.
std::int64_t DayNumber(const engine::LocalDateTime& date) {
    int y = date.year;
    const int m = date.month;
    // January and February are counted with the year before, which puts the leap day at the end of
    // the counted year.
    y -= m <= 2;
    // Rounds down for negative years too: y = -1 gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. The month term gives 0 for March, 31 for April and 61
    // for May, matching the lengths of the months before.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(date.day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years hold 400 * 365 + 97 = 146097 days.
    return era * 146097 + static_cast<std::int64_t>(doe);
}

// From 23:59:50 to 00:00:10 the next day gives 86400 + 10 - 86390 = 20. The result is negative
// when `to` is the earlier time.
double SecondsBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to) {
    auto seconds = [](const engine::LocalDateTime& d) {
        return static_cast<double>(DayNumber(d)) * 86400.0 + d.hour * 3600.0 + d.minute * 60.0 + d.second;
    };
    return seconds(to) - seconds(from);
}

std::string UserData::ToJson() const {
    nlohmann::ordered_json j;
    j["TotalGames"] = TotalGames;
    j["TotalClearedGames"] = TotalClearedGames;
    j["TotalLoginDays"] = TotalLoginDays;
    j["ContinuousLoginDays"] = ContinuousLoginDays;
    j["firstLongDateString"] = firstLongDateString;
    j["lastLongDateString"] = lastLongDateString;
    j["TotalSessions"] = TotalSessions;
    j["BestScore"] = BestScore;
    j["TotalScore"] = TotalScore;
    j["TotalContinues"] = TotalContinues;
    j["TotalInterstitials"] = TotalInterstitials;
    j["TotalRewards"] = TotalRewards;
    j["FirstInstallVersion"] = FirstInstallVersion;
    j["ExtensionValueKeys"] = ExtensionValueKeys;
    // Created before the loop so that an empty list is still written, as [].
    j["ExtensionValues"] = nlohmann::ordered_json::array();
    for (const auto& v : ExtensionValues) j["ExtensionValues"].push_back({{"Best", v.Best}, {"Total", v.Total}});
    j["VirtualCoins"] = nlohmann::ordered_json::array();
    for (const auto& c : VirtualCoins) j["VirtualCoins"].push_back({{"key", c.key}, {"accumulation", c.accumulation}, {"current", c.current}});
    return j.dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    UserData d;
    bool ok = Take(j, "TotalGames", d.TotalGames) && Take(j, "TotalClearedGames", d.TotalClearedGames) &&
              Take(j, "TotalLoginDays", d.TotalLoginDays) && Take(j, "ContinuousLoginDays", d.ContinuousLoginDays) &&
              Take(j, "firstLongDateString", d.firstLongDateString) && Take(j, "lastLongDateString", d.lastLongDateString) &&
              Take(j, "TotalSessions", d.TotalSessions) && Take(j, "BestScore", d.BestScore) && Take(j, "TotalScore", d.TotalScore) &&
              Take(j, "TotalContinues", d.TotalContinues) && Take(j, "TotalInterstitials", d.TotalInterstitials) &&
              Take(j, "TotalRewards", d.TotalRewards) && Take(j, "FirstInstallVersion", d.FirstInstallVersion) &&
              Take(j, "ExtensionValueKeys", d.ExtensionValueKeys);
    if (!ok) return std::nullopt;
    try {
        if (j.contains("ExtensionValues")) {
            // Inside an entry both members are required: at() throws when one is missing, and the
            // whole record is refused.
            for (const auto& v : j.at("ExtensionValues")) d.ExtensionValues.push_back({v.at("Best").get<std::int32_t>(), v.at("Total").get<std::int32_t>()});
        }
        if (j.contains("VirtualCoins")) {
            for (const auto& c : j.at("VirtualCoins")) {
                d.VirtualCoins.push_back({c.at("key").get<std::string>(), c.at("accumulation").get<std::int64_t>(), c.at("current").get<std::int64_t>()});
            }
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return d;
}

}  // namespace VedazEvarav::User
