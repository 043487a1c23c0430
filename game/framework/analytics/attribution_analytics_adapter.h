#pragma once
// Hands the events the attribution event table names (never "ad_revenue_paid": the attribution
// service gets its own revenue report) to the attribution service, once it has started. Events
// sent before wait, bounded, and go out in order on the frame it has.
#include <map>
#include <memory>
#include <string>

#include "game/framework/analytics/filtered_analytics_adapter.h"
#include "game/framework/analytics/pending_events.h"

namespace VedazEvarav::Analytics {

class AttributionAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    AttributionAnalyticsAdapter();
    // Filtered by the attribution event table's ids, less "ad_revenue_paid".
    static std::unique_ptr<AttributionAnalyticsAdapter> CreateDefault();
    void OnActivate(bool active) override;
    std::string_view TypeName() const override { return "AttributionAnalyticsAdapter"; }
    std::size_t WaitingCount() const { return pending_.Size(); }

protected:
    void Send(const IEventKey& key, std::vector<EventParameterValue> parameters) override;

private:
    struct Waiting {
        std::string eventName;
        std::map<std::string, std::string> parameters;
    };
    static void Deliver(const Waiting& event);
    bool Pump();

    PendingEvents<Waiting> pending_;
    bool pumping_ = false;
};

}  // namespace VedazEvarav::Analytics
