// Name cleaning and the filters that pick an adapter's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/analytics/event_key.h"
#include "game/framework/analytics/event_key_filters.h"
#include "game/framework/analytics/event_key_validator.h"

namespace an = VedazEvarav::Analytics;

namespace {

// One line of the table: the raw name, the repaired name, and the errors in the order they are
// reported.
struct NameCase {
    std::string name;
    std::string valid;
    std::vector<std::string> errors;
};

// Wrong characters are reported before an empty name, and a bad prefix before excess length. Order
// matters, because one repair can cause the next error.
TEST(EventKeyValidator, RepairsNamesAsTheTableSays) {
    const std::string forty(40, 'a');
    // A wrong character is either replaced or dropped. Dots, spaces, "-" and "+" become "_", while
    // "!", "?" and the accented letter vanish. That letter is two bytes in UTF-8 but counts as one
    // error. Once "!?" has lost both characters nothing is left, so it ends as "Invalid" with
    // three errors.
    const std::vector<NameCase> cases = {
        {"stage_start", "stage_start", {}},
        {"ad.banner show", "ad_banner_show", {"Wrong char:.", "Wrong char: "}},
        {"a-b+c", "a_b_c", {"Wrong char:-", "Wrong char:+"}},
        {"caf\xC3\xA9_open", "caf_open", {"Wrong char:\xC3\xA9"}},
        {"ga_start", "Xga_start", {"Invalid prefix:ga_"}},
        {"cloudanalytics_x", "Xcloudanalytics_x", {"Invalid prefix:cloudanalytics_"}},
        {"wattengine_x", "Xwattengine_x", {"Invalid prefix:wattengine_"}},
        {"", "Invalid", {"Name is empty"}},
        {"!?", "Invalid", {"Wrong char:!", "Wrong char:?", "Name is empty"}},
        {forty, forty, {}},
        {forty + "b", forty, {"Name is too long"}},
        // The "X" in front pushes a 40-character name over, and its last character goes.
        {"ga_" + std::string(37, 'z'), "Xga_" + std::string(36, 'z'), {"Invalid prefix:ga_", "Name is too long"}},
    };
    for (const auto& c : cases) {
        // This variant hands the errors back in its result, so bad names can be run through it and
        // compared.
        const an::Validation v = an::EventKeyValidator::ValidateWithoutAssertion(c.name);
        EXPECT_EQ(v.validName, c.valid) << c.name;
        EXPECT_EQ(v.errors, c.errors) << c.name;
        EXPECT_EQ(v.HasError(), !c.errors.empty()) << c.name;
    }
}

TEST(EventKey, CleansItsNamesAndKeepsTheDeclaredKinds) {
    // The template types pair up with the parameter names by position: text with "level.name",
    // 64-bit integer with "score" and bool with "ok". The event name comes first and has no type.
    const an::EventKey<std::string, std::int64_t, bool> key("my event", "level.name", "score", "ok");
    EXPECT_EQ(key.EventName(), "my_event");
    EXPECT_EQ(key.ParameterCount(), 3);
    EXPECT_EQ(key.ParameterNames(), (std::vector<std::string>{"level_name", "score", "ok"}));
    EXPECT_EQ(key.ParameterTypes(), (std::vector<an::ParameterType>{an::ParameterType::Text, an::ParameterType::Long, an::ParameterType::Bool}));
    EXPECT_EQ(an::DefaultEventKeys::UnlockGroupAchievementKey().MainParamIndex(), 1);
    // The item name is put into lower case inside the event name, so "Coins" gives
    // "post_ext_coins_best".
    EXPECT_EQ(an::DefaultEventKeys::CreateExtBestKey("Coins").EventName(), "post_ext_coins_best");
    EXPECT_EQ(an::DefaultEventKeys::CreateConsumeAnyItemEventKey("skin").ParameterNames()[0], "skin_id");
}

TEST(EventKeyFilters, AcceptTheKeysTheyName) {
    const an::EventKey<> none("none");
    const an::EventKey<int> one("one", "a");
    const an::EventKey<int> sameName("one", "a");  // another key object of the same name
    auto all = std::make_shared<an::AllFilter>();
    auto zero = std::make_shared<an::ZeroArgFilter>();
    auto oneArg = std::make_shared<an::OneArgFilter>();
    // std::less<> lets the set be searched with a string view without building a std::string
    // first.
    auto byName = std::make_shared<an::EventNameFilter>(std::set<std::string, std::less<>>{"one"});
    // Holds the address of the key, so it matches that one object and not another key with the
    // same name. The key must outlive the filter.
    auto byKey = std::make_shared<an::EventKeyListFilter>(std::set<const an::IEventKey*>{&one});
    struct Case {
        an::FilterPtr filter;
        const an::IEventKey* key;
        bool accepted;
    };
    // The last row shows that an And without members accepts a key, since no member refuses it.
    const std::vector<Case> cases = {
        {all, &none, true},
        {zero, &none, true},
        {zero, &one, false},
        {oneArg, &one, true},
        {byName, &sameName, true},
        {byName, &none, false},
        {byKey, &one, true},
        {byKey, &sameName, false},
        {an::Not(byName), &one, false},
        {an::Not(byName), &none, true},
        {an::And(oneArg, an::Not(byKey)), &sameName, true},
        {an::And(oneArg, an::Not(byKey)), &one, false},
        {std::make_shared<an::AndFilter>(), &none, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].filter->IsTargetEventKey(*cases[i].key), cases[i].accepted) << "case " << i;
    }
    // Negating twice gives back the original filter object, not a double wrapper; the comparison
    // is between pointers.
    EXPECT_EQ(an::Not(an::Not(byName)), byName);
}

TEST(EventKeyFilters, AnAndOfAnAndHoldsItsMembers) {
    auto a = std::make_shared<an::AllFilter>();
    auto b = std::make_shared<an::OneArgFilter>();
    auto c = std::make_shared<an::ZeroArgFilter>();
    // The inner And is replaced by its two members and the null is left out, so 2 + 1 + 0 gives 3
    // filters in their original order.
    an::AndFilter outer({an::And(a, b), c, nullptr});
    ASSERT_EQ(outer.Filters().size(), 3u);
    EXPECT_EQ(outer.Filters()[0], a);
    EXPECT_EQ(outer.Filters()[1], b);
    EXPECT_EQ(outer.Filters()[2], c);
}

}  // namespace
