#pragma once
// An adapter that sends only the events one of its filters accepts.
#include <initializer_list>
#include <vector>

#include "game/framework/analytics/analytics_adapter.h"
#include "game/framework/analytics/event_key_filters.h"

namespace VedazEvarav::Analytics {

class FilteredAnalyticsAdapter : public AnalyticsAdapter {
public:
    // Sent (whatever Send then does) when a filter accepts the key; not sent otherwise.
    bool DoSendEvent(const IEventKey& key, std::vector<EventParameterValue> parameters) override {
        for (const FilterPtr& filter : filters_) {
            if (filter && filter->IsTargetEventKey(key)) {
                Send(key, std::move(parameters));
                return true;
            }
        }
        return false;
    }

    void AddFilter(std::initializer_list<FilterPtr> filters) { filters_.insert(filters_.end(), filters.begin(), filters.end()); }
    const std::vector<FilterPtr>& Filters() const { return filters_; }

protected:
    virtual void Send(const IEventKey& key, std::vector<EventParameterValue> parameters) = 0;

private:
    std::vector<FilterPtr> filters_;
};

}  // namespace VedazEvarav::Analytics
