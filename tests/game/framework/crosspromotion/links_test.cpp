// A tracking link completed with the campaign's values, per tracking type: every value encoded,
// a query the link already has joined with "&", a fragment kept last.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/crosspromotion/cross_promotion_ad_setting.h"

namespace {

using namespace VedazEvarav::CrossPromotion;

TEST(PromotionLinks, EachTrackingTypeGetsItsParametersEncodedAndJoinedToAnyQuery) {
    const LinkParameters plain{"com.sparkwellgo.wattway", "android", "38400000-8cf0"};
    // Holds the characters that would break a query if they were copied as they are: "com.a&b=c"
    // would add a parameter named b, so it has to come out as com.a%26b%3Dc. A space becomes %20,
    // and a real plus becomes %2B.
    const LinkParameters odd{"com.a&b=c", "i os", "id/?#&=+%"};
    // `what` goes into the failure message, as all the rows share one EXPECT.
    struct Case {
        const char* what;
        std::string link;
        TrackingTypeEnum type;
        LinkParameters values;
        std::string expected;
    };
    // The joint depends on how the link ends: "/i" takes "?", "?a=1" takes "&", and a link already
    // ending in "?" or "&" takes nothing more. A fragment is set aside and put back: "?a=1#top"
    // becomes "?a=1&campaign=...#top". An empty value keeps its name, as in "advertising_id=", and
    // an unknown type leaves the link untouched.
    const Case cases[] = {
        {"attribution, no query", "https://t.example/c", TrackingTypeEnum::AttributionLinks, plain,
         "https://t.example/c?campaign=com.sparkwellgo.wattway&adgroup=android"},
        {"attribution, a query", "https://t.example/c?source=wattway", TrackingTypeEnum::AttributionLinks, plain,
         "https://t.example/c?source=wattway&campaign=com.sparkwellgo.wattway&adgroup=android"},
        {"attribution, odd values", "https://t.example/c", TrackingTypeEnum::AttributionLinks, odd,
         "https://t.example/c?campaign=com.a%26b%3Dc&adgroup=i%20os"},
        {"platform, no query", "https://p.example/i", TrackingTypeEnum::PlatformLinks, plain,
         "https://p.example/i?advertising_id=38400000-8cf0&bundle_id=com.sparkwellgo.wattway&platform=android"},
        {"platform, a store link's query", "market://details?id=com.x", TrackingTypeEnum::PlatformLinks, plain,
         "market://details?id=com.x&advertising_id=38400000-8cf0&bundle_id=com.sparkwellgo.wattway&platform=android"},
        {"platform, odd values", "https://p.example/i", TrackingTypeEnum::PlatformLinks, odd,
         "https://p.example/i?advertising_id=id%2F%3F%23%26%3D%2B%25&bundle_id=com.a%26b%3Dc&platform=i%20os"},
        {"platform, before the id arrives", "https://p.example/i", TrackingTypeEnum::PlatformLinks, {"com.x", "", ""},
         "https://p.example/i?advertising_id=&bundle_id=com.x&platform="},
        {"a query ending in ?", "https://p.example/i?", TrackingTypeEnum::AttributionLinks, plain,
         "https://p.example/i?campaign=com.sparkwellgo.wattway&adgroup=android"},
        {"a query ending in &", "https://p.example/i?a=1&", TrackingTypeEnum::AttributionLinks, plain,
         "https://p.example/i?a=1&campaign=com.sparkwellgo.wattway&adgroup=android"},
        {"a fragment stays last", "https://p.example/i?a=1#top", TrackingTypeEnum::AttributionLinks, plain,
         "https://p.example/i?a=1&campaign=com.sparkwellgo.wattway&adgroup=android#top"},
        {"an unknown type", "https://p.example/i", static_cast<TrackingTypeEnum>(7), plain, "https://p.example/i"},
    };
    for (const Case& c : cases) EXPECT_EQ(AddLinkParameters(c.link, c.type, c.values), c.expected) << c.what;
}

// ClickLink and ImpressionLink each choose between two stored links by TrackingType: the
// Attribution pair or the Android pair.
TEST(PromotionLinks, AnUnknownTrackingTypeHasNeitherLink) {
    CrossPromotionAdSetting s;
    // All four links are filled in, so an empty result further down can only come from the type
    // and not from an unset field.
    s.AndroidClickLink = s.AndroidImpressionLink = "https://p.example/a";
    s.AttributionClickLink = s.AttributionImpressionLink = "https://t.example/b";
    // The two hosts differ, so a link taken from the wrong pair would show.
    s.TrackingType = TrackingTypeEnum::AttributionLinks;
    EXPECT_EQ(s.ClickLink(), "https://t.example/b");
    s.TrackingType = TrackingTypeEnum::PlatformLinks;
    EXPECT_EQ(s.ImpressionLink(), "https://p.example/a");
    s.TrackingType = static_cast<TrackingTypeEnum>(2);
    EXPECT_EQ(s.ClickLink(), "");
    EXPECT_EQ(s.ImpressionLink(), "");
}

}  // namespace
