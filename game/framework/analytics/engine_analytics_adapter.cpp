/*
 * Turns an event's typed values into a JSON array of name, type and value rows and passes it to
 * the engine analytics service. The filtered base class calls Send only after a filter has
 * accepted the key.
 */
#include "game/framework/analytics/engine_analytics_adapter.h"

#include <nlohmann/json.hpp>

#include "game/framework/analytics/analytics_services.h"

namespace VedazEvarav::Analytics {

std::unique_ptr<EngineAnalyticsAdapter> EngineAnalyticsAdapter::CreateDefault() {
    auto adapter = std::make_unique<EngineAnalyticsAdapter>();
    // With no filter the base class refuses every event, so the default adapter needs this one.
    adapter->AddFilter({std::make_shared<AllFilter>()});
    return adapter;
}

void EngineAnalyticsAdapter::Send(const IEventKey& key, std::vector<EventParameterValue> parameters) {
    nlohmann::json values = nlohmann::json::array();
    const auto& names = key.ParameterNames();
    for (std::size_t i = 0; i < parameters.size() && i < names.size(); ++i) {
        nlohmann::json value = std::visit([](const auto& v) { return nlohmann::json(v); }, parameters[i]);
        // The variant's index doubles as the ParameterType, so both must keep the same order:
        // index 3 is a double in each.
        const std::string type(ToString(static_cast<ParameterType>(parameters[i].index())));
        values.push_back(RowParameter(names[i], type, std::move(value)));
    }
    AnalyticsServices::Instance().EngineAnalytics().CustomEvent(key.EventName(), std::move(values));
}

}  // namespace VedazEvarav::Analytics
