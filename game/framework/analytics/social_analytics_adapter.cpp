/*
 * Turns a keyed event into a single log call on the social SDK: it translates the event name,
 * pairs the values with their translated parameter names, picks an optional value to sum and hands
 * the result over. The lookup tables are function-local statics, built on first use and only read
 * after that. Activation and logging both go through the AnalyticsServices singleton.
 */
#include "game/framework/analytics/social_analytics_adapter.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "game/framework/analytics/analytics_services.h"
#include "game/framework/analytics/predefined_names.h"

namespace VedazEvarav::Analytics {

const std::map<std::string, std::string, std::less<>>& SocialAnalyticsAdapter::EventNameMap() {
    static const std::map<std::string, std::string, std::less<>> map = {
        {"stage_first_end", SocialNames::kLevelAchieved},
        {"post_rate_score", SocialNames::kRated},
        {CloudNames::kUnlockAchievement, SocialNames::kAchievementUnlocked},
        {CloudNames::kTutorialComplete, SocialNames::kTutorialCompletion},
    };
    return map;
}

// "skin_id" and the achievement id both become content_id. Send builds an array of pairs, not an
// object, so an event with both would keep two entries under that name.
const std::map<std::string, std::string, std::less<>>& SocialAnalyticsAdapter::ParameterNameMap() {
    static const std::map<std::string, std::string, std::less<>> map = {
        {CloudNames::kLevelName, SocialNames::kLevel},
        {"skin_id", SocialNames::kContentId},
        {CloudNames::kAchievementId, SocialNames::kContentId},
        {CloudNames::kSuccess, SocialNames::kSuccess},
    };
    return map;
}

// Send checks these against the name before translation, so entries must use the cloud spelling.
const std::set<std::string, std::less<>>& SocialAnalyticsAdapter::ParamToSum() {
    static const std::set<std::string, std::less<>> names = {CloudNames::kScore};
    return names;
}

std::unique_ptr<SocialAnalyticsAdapter> SocialAnalyticsAdapter::CreateDefault() {
    auto adapter = std::make_unique<SocialAnalyticsAdapter>();
    adapter->AddFilter({std::make_shared<AllFilter>()});
    return adapter;
}

void SocialAnalyticsAdapter::OnActivate(bool active) { AnalyticsServices::Instance().InitSocialAnalytics(active); }

void SocialAnalyticsAdapter::Send(const IEventKey& key, std::vector<EventParameterValue> parameters) {
    const auto mappedEvent = EventNameMap().find(key.EventName());
    const std::string name = mappedEvent != EventNameMap().end() ? mappedEvent->second : key.EventName();
    nlohmann::json values = nlohmann::json::array();
    std::optional<double> valueToSum;
    const auto& names = key.ParameterNames();
    // Values and names pair up by position, and the loop stops at the shorter list: three values
    // with two names log two pairs.
    for (std::size_t i = 0; i < parameters.size() && i < names.size(); ++i) {
        const auto mappedParam = ParameterNameMap().find(names[i]);
        const std::string paramName = mappedParam != ParameterNameMap().end() ? mappedParam->second : names[i];
        const EventParameterValue& value = parameters[i];
        nlohmann::json stored = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
        // Index 0 is the bool alternative; without this step the visit above would leave JSON true
        // or false.
        if (value.index() == 0) stored = std::get<bool>(value) ? 1 : 0;
        values.push_back({paramName, stored});
        if (ParamToSum().contains(names[i])) {
            // The optional stays empty when no summed parameter holds an integer, which differs
            // from a sum of 0.
            if (value.index() == 1) valueToSum = std::get<std::int32_t>(value);
            if (value.index() == 2) valueToSum = static_cast<double>(std::get<std::int64_t>(value));
        }
    }
    // Tests the translated name, so "post_rate_score" arrives here as "rated" and gains the extra
    // pair.
    if (name == SocialNames::kRated) values.push_back({SocialNames::kMaxRatingValue, 5});
    AnalyticsServices::Instance().Social().LogAppEvent(name, valueToSum, std::move(values));
}

}  // namespace VedazEvarav::Analytics
