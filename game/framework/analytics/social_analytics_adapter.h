#pragma once
// Hands every event to the social SDK's app events, with the cloud service's standard names
// mapped to the SDK's own, a bool as 1 or 0, and the score as the value to sum.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/framework/analytics/filtered_analytics_adapter.h"

namespace VedazEvarav::Analytics {

class SocialAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    static const std::map<std::string, std::string, std::less<>>& EventNameMap();
    static const std::map<std::string, std::string, std::less<>>& ParameterNameMap();
    static const std::set<std::string, std::less<>>& ParamToSum();

    static std::unique_ptr<SocialAnalyticsAdapter> CreateDefault();
    void OnActivate(bool active) override;
    std::string_view TypeName() const override { return "SocialAnalyticsAdapter"; }

protected:
    void Send(const IEventKey& key, std::vector<EventParameterValue> parameters) override;
};

}  // namespace VedazEvarav::Analytics
