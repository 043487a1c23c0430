#pragma once
// The player's answer to the rating dialog, kept enciphered under "RateData": the last state, the
// last star count, how many answers were recorded, and the local date and time of the last one
// ("yyyyMMddHHmmss"; a fresh record holds the smallest date, 00010101000000).
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace VedazEvarav::Store {

enum class RateState : std::int32_t { Unrated = 0, Rated = 1, Refusal = 2 };

struct RateData {
    static constexpr const char* DateTimeFormat = "yyyyMMddHHmmss";
    static constexpr const char* kSmallestDate = "00010101000000";

    RateState State = RateState::Unrated;
    std::int32_t RateScore = 0;
    std::int32_t CountToShow = 0;
    std::string changedStateDateTime = kSmallestDate;

    // Seconds since 0001-01-01 00:00:00 of the stored local time; a text that does not parse
    // counts as the smallest date (0).
    std::int64_t ChangedStateSeconds() const;
    // Local calendar seconds (as ChangedStateSeconds counts them) of y-m-d h:m:s.
    static std::int64_t CalendarSeconds(int year, int month, int day, int hour, int minute, int second);
    static std::string Format(int year, int month, int day, int hour, int minute, int second);
};

void to_json(nlohmann::json& j, const RateData& d);
void from_json(const nlohmann::json& j, RateData& d);

}  // namespace VedazEvarav::Store
