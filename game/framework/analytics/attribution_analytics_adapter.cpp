/*
 * Turns each event into a name with text parameters and delivers it under the token from the
 * attribution table. Until the attribution service has started, events collect in pending_, and a
 * single per-frame step, Pump, checks for the start and empties the queue from the front.
 */
#include "game/framework/analytics/attribution_analytics_adapter.h"

#include <set>

#include "game/framework/analytics/analytics_services.h"
#include "game/framework/analytics/attribution_event_manager.h"
#include "game/framework/analytics/attribution_object.h"

namespace VedazEvarav::Analytics {

AttributionAnalyticsAdapter::AttributionAnalyticsAdapter() : pending_(kAttributionBackend) {}

std::unique_ptr<AttributionAnalyticsAdapter> AttributionAnalyticsAdapter::CreateDefault() {
    auto adapter = std::make_unique<AttributionAnalyticsAdapter>();
    std::set<std::string, std::less<>> ids;
    // The ids are copied once, when the adapter is made; later changes to the table do not alter
    // this filter.
    for (const std::string& id : AttributionEventManager::Instance().GetIds()) ids.insert(id);
    auto tableEvents = std::make_shared<EventNameFilter>(std::move(ids));
    auto notRevenue = std::make_shared<NotFilter>(std::make_shared<EventNameFilter>(std::set<std::string, std::less<>>{"ad_revenue_paid"}));
    adapter->AddFilter({std::make_shared<AndFilter>(std::vector<FilterPtr>{tableEvents, notRevenue})});
    return adapter;
}

void AttributionAnalyticsAdapter::OnActivate(bool active) { AnalyticsServices::Instance().InitAttribution(active); }

void AttributionAnalyticsAdapter::Send(const IEventKey& key, std::vector<EventParameterValue> parameters) {
    Waiting event{key.EventName(), {}};
    const auto& names = key.ParameterNames();
    // Names and values pair up by position and the shorter list sets the end; if a name repeats,
    // its last value wins.
    for (std::size_t i = 0; i < parameters.size() && i < names.size(); ++i) event.parameters[names[i]] = ToText(parameters[i]);
    AnalyticsServices& services = AnalyticsServices::Instance();
    if (services.IsAttributionInited()) {
        Deliver(event);
        return;
    }
    pending_.SetCapacity(static_cast<std::size_t>(services.pendingEventLimit));
    pending_.Push(event.eventName, std::move(event));
    // One step serves the whole queue, so later events only join it while the step is running.
    if (!pumping_) {
        pumping_ = true;
        services.EachFrame([this] { return Pump(); });
    }
}

bool AttributionAnalyticsAdapter::Pump() {
    if (AnalyticsServices::Instance().IsAttributionInited()) {
        while (!pending_.Empty()) Deliver(pending_.PopFront());
    }
    // False ends the step once the queue is empty, and the cleared flag lets a later Send start a
    // new one.
    pumping_ = !pending_.Empty();
    return pumping_;
}

void AttributionAnalyticsAdapter::Deliver(const Waiting& event) {
    // A name the table lacks has no token; the event still goes, without one.
    const std::string token = AttributionEventManager::Instance().GetToken(event.eventName).value_or("");
    if (AttributionObject* attribution = AttributionObject::Instance()) attribution->SendEvent(token, event.parameters);
}

}  // namespace VedazEvarav::Analytics
