#pragma once
// Hands every event to the engine's analytics service: the name alone, or with a map of the
// values under their parameter names (values keep their kinds; a bool stays a bool).
#include <memory>

#include "game/framework/analytics/filtered_analytics_adapter.h"

namespace VedazEvarav::Analytics {

class EngineAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    static std::unique_ptr<EngineAnalyticsAdapter> CreateDefault();
    std::string_view TypeName() const override { return "EngineAnalyticsAdapter"; }

protected:
    void Send(const IEventKey& key, std::vector<EventParameterValue> parameters) override;
};

}  // namespace VedazEvarav::Analytics
