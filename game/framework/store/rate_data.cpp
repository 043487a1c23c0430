/*
 * Converts the stored rating record between JSON, a fourteen-digit local date text and a count of
 * seconds that can be subtracted. Reading is forgiving: a bad date counts as 0, and a missing or
 * mistyped field keeps its default. Only a record that is not a JSON object raises an error.
 */
#include "game/framework/store/rate_data.h"

#include <cctype>
#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace VedazEvarav::Store {
namespace {

// Counts days in the proleptic Gregorian calendar with years starting in March, so the leap day
// falls at a year's end and needs no special case. Day 0 is 0000-03-01, hence 0001-01-01 gives
// 306, which CalendarSeconds subtracts.
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - static_cast<int>(era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

std::int64_t RateData::CalendarSeconds(int year, int month, int day, int hour, int minute, int second) {
    return (DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1)) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string RateData::Format(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute, second);
    return text;
}

std::int64_t RateData::ChangedStateSeconds() const {
    const std::string& t = changedStateDateTime;
    if (t.size() != 14) return 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    }
    // Length and digits are checked above, so stoi cannot throw here.
    const auto field = [&t](std::size_t at, std::size_t n) { return std::stoi(t.substr(at, n)); };
    const int y = field(0, 4), mo = field(4, 2), d = field(6, 2), h = field(8, 2), mi = field(10, 2), s = field(12, 2);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes kDays. February 29 passes in 2024 (28 + 1) but gives 0
    // in 2023.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && IsLeap(y)) || h > 23 || mi > 59 || s > 59) return 0;
    return CalendarSeconds(y, mo, d, h, mi, s);
}

void to_json(nlohmann::json& j, const RateData& d) {
    j = nlohmann::json{{"State", static_cast<int>(d.State)}, {"RateScore", d.RateScore}, {"CountToShow", d.CountToShow},
                       {"changedStateDateTime", d.changedStateDateTime}};
}

void from_json(const nlohmann::json& j, RateData& d) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the rating record is not an object", &j);
    d = RateData{};
    if (j.contains("State") && j["State"].is_number_integer()) {
        const auto s = j["State"].get<long long>();
        // An unknown number, such as 7, falls back to Unrated.
        d.State = s == 1 ? RateState::Rated : s == 2 ? RateState::Refusal : RateState::Unrated;
    }
    if (j.contains("RateScore") && j["RateScore"].is_number_integer()) d.RateScore = static_cast<std::int32_t>(std::clamp<long long>(j["RateScore"].get<long long>(), 0, 5));
    // The upper bound leaves room for SetState's increment without overflowing 32 bits.
    if (j.contains("CountToShow") && j["CountToShow"].is_number_integer()) d.CountToShow = static_cast<std::int32_t>(std::clamp<long long>(j["CountToShow"].get<long long>(), 0, 1 << 30));
    if (j.contains("changedStateDateTime") && j["changedStateDateTime"].is_string()) d.changedStateDateTime = j["changedStateDateTime"].get<std::string>();
}

}  // namespace VedazEvarav::Store
