/*
 * Writes each event as one line of text to the engine log. No filter is asked and every event is
 * reported as sent, whatever its parameters.
 */
#include "game/framework/analytics/engine_log_analytics_adapter.h"

#include "engine/core/log.h"

namespace VedazEvarav::Analytics {

bool EngineLogAnalyticsAdapter::DoSendEvent(const IEventKey& key, std::vector<EventParameterValue> parameters) {
    std::string line = "AnalyticsEvent:" + key.EventName();
    const auto& names = key.ParameterNames();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // A value without a matching name is still printed, as "?=value", so a count mismatch
        // shows up in the log.
        line += ", " + (i < names.size() ? names[i] : std::string("?")) + "=" + ToText(parameters[i]);
    }
    engine::Log::Info(line);
    return true;
}

void EngineLogAnalyticsAdapter::OnActivate(bool) { engine::Log::Info("Initizalize AnalyticsServices."); }

}  // namespace VedazEvarav::Analytics
