/*
 * Turns the advertising enumerations and revenue records into text, and the lifetime counters to
 * and from JSON. AdData's writer and reader have to agree on the two key names, or saved counts no
 * longer load. Reading bad text does not throw: a flag reports it and the counters come back as
 * zero.
 */
#include "game/framework/ads/ad_types.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace VedazEvarav::Ads {

std::string ToString(Error error) {
    switch (error) {
        case Error::None: return "None";
        case Error::NotAvailable: return "NotAvailable";
        case Error::NotDecidedConsent: return "NotDecidedConsent";
        case Error::NotInternetReachable: return "NotInternetReachable";
        case Error::NotInitedYet: return "NotInitedYet";
        case Error::FailedToLoad: return "FailedToLoad";
        case Error::FailedToPlay: return "FailedToPlay";
        case Error::NotLoadedYet: return "NotLoadedYet";
        case Error::SkippedByUser: return "SkippedByUser";
        case Error::SkippedByProduct: return "SkippedByProduct";
        case Error::SkippedByConditionToShow: return "SkippedByConditionToShow";
    }
    // Reached by a number cast to the enumeration that has no name there, so 42 gives "42".
    return std::to_string(static_cast<int>(error));
}

std::string ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
        case AdType::Banner: return "Banner";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ToString(AdMediationType type) {
    switch (type) {
        case AdMediationType::Dummy: return "Dummy";
        case AdMediationType::LegacyWaterfall: return "LegacyWaterfall";
        case AdMediationType::MediationSdk: return "MediationSdk";
        case AdMediationType::Waterfall: return "Waterfall";
        case AdMediationType::NetworkOpenBidding: return "NetworkOpenBidding";
    }
    return std::to_string(static_cast<int>(type));
}

const std::string& AdRevenue::AdFormat() const {
    if (adFormat_.empty()) engine::Log::Error("AdFormat must not be null or empty.");
    return adFormat_;
}

std::string AdRevenue::ToString() const {
    // "0.####": up to four decimals, trailing zeros dropped.
    char number[64];
    // Four fixed decimals put a point in any finite number, and the loop that drops zeros stops at
    // it: 100 goes "100.0000", "100.", "100".
    std::snprintf(number, sizeof number, "%.4f", Revenue);
    std::string text = number;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative amount such as -0.00001 prints as "-0.0000" and is stripped to "-0".
    if (text == "-0") text = "0";
    return text + CurrencyCode + " - " + AdNetwork + ":" + Ads::ToString(Type) + " (" + RevenuePrecision + ")";
}

std::string AdData::ToJsonText() const {
    return nlohmann::json{{"TotalImpressionsOfInterstitials", TotalImpressionsOfInterstitials},
                          {"TotalImpressionsOfRewardedVideos", TotalImpressionsOfRewardedVideos}}
        .dump();
}

AdData AdData::FromJsonText(const std::string& text, bool& ok) {
    ok = false;
    AdData data;
    // With exceptions turned off, broken text parses to a discarded value, which is not an object
    // and so fails the next test.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return data;
    auto read = [&json](const char* key, std::int32_t& out) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return false;
        const auto value = it->get<std::int64_t>();
        // The count is read as 64 bits so that it can be capped before narrowing: 3000000000
        // becomes 2147483647.
        out = value < 0 ? 0 : value > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(value);
        return true;
    };
    ok = read("TotalImpressionsOfInterstitials", data.TotalImpressionsOfInterstitials) &&
         read("TotalImpressionsOfRewardedVideos", data.TotalImpressionsOfRewardedVideos);
    // The first counter may already be filled in when the second fails, so both are reset rather
    // than returning a half-read record.
    if (!ok) data = AdData{};
    return data;
}

}  // namespace VedazEvarav::Ads
