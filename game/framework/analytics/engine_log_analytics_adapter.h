#pragma once
// Writes every event to the engine's log: "AnalyticsEvent:<name>, <param>=<value>, ...".
#include "game/framework/analytics/analytics_adapter.h"

namespace VedazEvarav::Analytics {

class EngineLogAnalyticsAdapter final : public AnalyticsAdapter {
public:
    bool DoSendEvent(const IEventKey& key, std::vector<EventParameterValue> parameters) override;
    void OnActivate(bool active) override;
    std::string_view TypeName() const override { return "EngineLogAnalyticsAdapter"; }
};

}  // namespace VedazEvarav::Analytics
