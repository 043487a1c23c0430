/*
 * Combines event filters into larger ones. AndFilter keeps a flat list that it asks in turn, while
 * And and Not build shared filters that adapters can hold.
 */
#include "game/framework/analytics/event_key_filters.h"

namespace VedazEvarav::Analytics {

AndFilter::AndFilter(const std::vector<FilterPtr>& filters) {
    for (const FilterPtr& filter : filters) AddFilter(filter);
}

void AndFilter::AddFilter(const FilterPtr& filter) {
    // A missing member would refuse nothing and crash when asked; it is left out.
    if (!filter) return;
    // The nested members are copied as they are now, so filters added to the nested AndFilter
    // later have no effect here.
    if (const auto* nested = dynamic_cast<const AndFilter*>(filter.get())) {
        filters_.insert(filters_.end(), nested->filters_.begin(), nested->filters_.end());
        return;
    }
    filters_.push_back(filter);
}

bool AndFilter::IsTargetEventKey(const IEventKey& key) const {
    for (const FilterPtr& filter : filters_) {
        if (!filter->IsTargetEventKey(key)) return false;
    }
    return true;
}

FilterPtr And(const FilterPtr& first, const FilterPtr& second) { return std::make_shared<AndFilter>(std::vector<FilterPtr>{first, second}); }

FilterPtr Not(const FilterPtr& filter) {
    // Negating twice hands back the original filter object instead of stacking wrappers:
    // Not(Not(f)) is f.
    if (const auto* negated = dynamic_cast<const NotFilter*>(filter.get())) return negated->Inner();
    return std::make_shared<NotFilter>(filter);
}

}  // namespace VedazEvarav::Analytics
