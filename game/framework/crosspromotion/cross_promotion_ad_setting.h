#pragma once
// One promoted app of the maker's (title, identifier, clip, tracking links), the list of them
// (content/settings/CrossPromotionAdSettings.json), and how a tracking link is completed with the
// campaign's values.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class SettingsReader;
}

namespace VedazEvarav::CrossPromotion {

enum class TrackingTypeEnum : std::int32_t { PlatformLinks = 0, AttributionLinks = 1 };

struct CrossPromotionAdSetting {
    std::string AppTitleText;
    std::string AppIdentifier;
    std::string VideoClip;  // the clip's name under content/crosspromotion/
    TrackingTypeEnum TrackingType = TrackingTypeEnum::PlatformLinks;
    std::string AndroidClickLink, AndroidImpressionLink;
    std::string AttributionClickLink, AttributionImpressionLink;

    void Read(engine::SettingsReader& r);
    // The links of its tracking type; both empty for an unknown type.
    const std::string& ClickLink() const;
    const std::string& ImpressionLink() const;
};

struct CrossPromotionAdSettings {
    static constexpr const char* kAssetName = "CrossPromotionAdSettings";
    std::vector<CrossPromotionAdSetting> settings;
    void Read(engine::SettingsReader& r);
    // The list in `file` (a settings file of this form); none, with `error` naming the file and
    // the entry, when it cannot be read or an entry is bad.
    static bool Load(const std::filesystem::path& file, CrossPromotionAdSettings& out, std::string& error);
};

// What a link is completed with.
struct LinkParameters {
    std::string appIdentifier;  // this app's
    std::string platform;       // "android", "ios" or empty
    std::string advertisingId;  // empty until the device has answered
};

// Attribution links get "campaign" and "adgroup", platform links "advertising_id", "bundle_id" and
// "platform"; an unknown type leaves the link as it is. Every value is percent-encoded, and the
// parameters join a query the link already has with "&" (before a "#fragment", if any).
std::string AddLinkParameters(const std::string& link, TrackingTypeEnum type, const LinkParameters& parameters);

}  // namespace VedazEvarav::CrossPromotion
