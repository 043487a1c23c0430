/*
 * Reads promoted apps from JSON, picks the links that fit an app's tracking type and completes a
 * link with campaign values. Load parses the file and passes the reader to the list, whose entries
 * have a Read of their own. The completing step encodes each value first and leaves the placing of
 * the query to JoinQuery.
 */
#include "game/framework/crosspromotion/cross_promotion_ad_setting.h"

#include <nlohmann/json.hpp>

#include "engine/platform/json_file.h"
#include "engine/platform/settings_reader.h"
#include "engine/platform/url_opener.h"

namespace VedazEvarav::CrossPromotion {
namespace {

// The link getters return references, so the empty result has to be an object that outlives the
// call.
const std::string kNoLink;

// Appends `query` (pairs already encoded) to the link's query, before its fragment.
std::string JoinQuery(const std::string& link, const std::string& query) {
    // The fragment is cut off first, since text after '#' is not part of the query. Joining "k=v"
    // to "a?x=1#top" gives "a?x=1&k=v#top", and "a" becomes "a?k=v".
    const std::size_t hash = link.find('#');
    std::string head = link.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : link.substr(hash);
    if (head.find('?') == std::string::npos) {
        head += '?';
    } else if (head.back() != '?' && head.back() != '&') {
        head += '&';
    }
    return head + query + fragment;
}

}  // namespace

void CrossPromotionAdSetting::Read(engine::SettingsReader& r) {
    r.Field("AppTitleText", AppTitleText);
    r.Field("AppIdentifier", AppIdentifier);
    r.Field("VideoClip", VideoClip);
    r.Field("TrackingType", TrackingType, {{"PlatformLinks", TrackingTypeEnum::PlatformLinks}, {"AttributionLinks", TrackingTypeEnum::AttributionLinks}});
    r.Field("AndroidClickLink", AndroidClickLink);
    r.Field("AndroidImpressionLink", AndroidImpressionLink);
    r.Field("AttributionClickLink", AttributionClickLink);
    r.Field("AttributionImpressionLink", AttributionImpressionLink);
    r.ReportUnknownFields();
}

const std::string& CrossPromotionAdSetting::ClickLink() const {
    switch (TrackingType) {
        case TrackingTypeEnum::AttributionLinks: return AttributionClickLink;
        case TrackingTypeEnum::PlatformLinks: return AndroidClickLink;
    }
    // Reached only when the field holds a number outside the enum.
    return kNoLink;
}

const std::string& CrossPromotionAdSetting::ImpressionLink() const {
    switch (TrackingType) {
        case TrackingTypeEnum::AttributionLinks: return AttributionImpressionLink;
        case TrackingTypeEnum::PlatformLinks: return AndroidImpressionLink;
    }
    return kNoLink;
}

void CrossPromotionAdSettings::Read(engine::SettingsReader& r) {
    r.Field("settings", settings);
    r.ReportUnknownFields();
}

bool CrossPromotionAdSettings::Load(const std::filesystem::path& file, CrossPromotionAdSettings& out, std::string& error) {
    engine::JsonFileRead read = engine::ReadJsonFile(file);
    // Two failures meet here: a file that could not be read or parsed, and valid JSON that is not
    // an object. The message below tells them apart, with a missing file named on its own.
    if (!read.Ok() || !read.value->is_object()) {
        error = file.string() + ": " +
                (read.status == engine::FileReadStatus::Missing ? std::string("no such file") : read.Ok() ? std::string("should hold a JSON object") : read.error);
        return false;
    }
    // Read into a local list, so `out` keeps its old content on every failure.
    CrossPromotionAdSettings list;
    engine::SettingsReader reader(*read.value, file.string());
    list.Read(reader);
    // One bad entry rejects the whole list.
    if (reader.HadErrors()) {
        error = file.string() + ": an entry is bad (see the log)";
        return false;
    }
    out = std::move(list);
    return true;
}

std::string AddLinkParameters(const std::string& link, TrackingTypeEnum type, const LinkParameters& p) {
    using engine::PercentEncode;
    // An empty value still gets its key: with no advertising identifier yet, "a" becomes
    // "a?advertising_id=&bundle_id=demo&platform=android" for the app "demo".
    switch (type) {
        case TrackingTypeEnum::AttributionLinks:
            return JoinQuery(link, "campaign=" + PercentEncode(p.appIdentifier) + "&adgroup=" + PercentEncode(p.platform));
        case TrackingTypeEnum::PlatformLinks:
            return JoinQuery(link, "advertising_id=" + PercentEncode(p.advertisingId) + "&bundle_id=" + PercentEncode(p.appIdentifier) +
                                       "&platform=" + PercentEncode(p.platform));
    }
    return link;
}

}  // namespace VedazEvarav::CrossPromotion
