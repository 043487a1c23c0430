#pragma once
// The advertising framework's records and enumerations, shared by the ad manager, its adapters
// and the game's ad policy.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace VedazEvarav::Ads {

enum class Error : std::int32_t {
    None = 0,
    NotAvailable = 1,
    NotDecidedConsent = 2,
    NotInternetReachable = 3,
    NotInitedYet = 4,
    FailedToLoad = 5,
    FailedToPlay = 6,
    NotLoadedYet = 7,
    SkippedByUser = 8,
    SkippedByProduct = 9,
    SkippedByConditionToShow = 10,
};

enum class AdType : std::int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

enum class AdPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

enum class AdMediationType : std::int32_t { Dummy = -1, LegacyWaterfall = 0, MediationSdk = 10, Waterfall = 20, NetworkOpenBidding = 30 };

enum class AdMode : std::int32_t { MediationTestAds = 0, SameAsRelease = 1, LocalDummy = 2 };

enum class AdPlatform : std::int32_t { Android = 0, IPhonePlayer = 1 };

// Names as the event parameters and log lines write them; an unknown value gives its number.
std::string ToString(Error error);
std::string ToString(AdType type);
std::string ToString(AdMediationType type);

struct AdReward {
    std::string Label;
    float Amount = 0.0f;
};

struct AdRevenue {
    double Revenue = 0.0;
    std::string CurrencyCode;
    std::string AdNetwork;
    AdType Type = AdType::Interstitial;
    std::string AdUnitId;
    std::string AdPlacementId;
    std::string RevenuePrecision;

    void SetAdFormat(std::string format) { adFormat_ = std::move(format); }
    // The ad format; an empty one is an error of the adapter that built the record: it is logged
    // ("AdFormat must not be null or empty.") and an empty text returned.
    const std::string& AdFormat() const;
    // "{0:0.####}{1} - {2}:{3} ({4})": revenue, currency, network, ad type, precision.
    std::string ToString() const;

private:
    std::string adFormat_;
};

struct AdImpressionEventArgs {
    AdType Type = AdType::Interstitial;
    std::int32_t Count = 0;
};

// The lifetime impression counters, kept enciphered under "AdData".
struct AdData {
    std::int32_t TotalImpressionsOfInterstitials = 0;
    std::int32_t TotalImpressionsOfRewardedVideos = 0;

    std::string ToJsonText() const;
    // Zero counters (and `ok` false) for a text that is not such a record; negative counts are
    // taken as 0.
    static AdData FromJsonText(const std::string& text, bool& ok);
};

}  // namespace VedazEvarav::Ads
