#pragma once
// Filters decide which events an adapter takes.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/framework/analytics/event_key.h"

namespace VedazEvarav::Analytics {

class EventKeyFilter {
public:
    virtual ~EventKeyFilter() = default;
    virtual bool IsTargetEventKey(const IEventKey& key) const = 0;
};

using FilterPtr = std::shared_ptr<const EventKeyFilter>;

class AllFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey&) const override { return true; }
};

class ZeroArgFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 0; }
};

class OneArgFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 1; }
};

class EventNameFilter final : public EventKeyFilter {
public:
    explicit EventNameFilter(std::set<std::string, std::less<>> eventNames) : eventNames_(std::move(eventNames)) {}
    bool IsTargetEventKey(const IEventKey& key) const override { return eventNames_.contains(key.EventName()); }

private:
    std::set<std::string, std::less<>> eventNames_;
};

// Accepts the very key objects it was given (by identity, not by name).
class EventKeyListFilter final : public EventKeyFilter {
public:
    explicit EventKeyListFilter(std::set<const IEventKey*> keys) : keys_(std::move(keys)) {}
    bool IsTargetEventKey(const IEventKey& key) const override { return keys_.contains(&key); }

private:
    std::set<const IEventKey*> keys_;
};

class NotFilter final : public EventKeyFilter {
public:
    explicit NotFilter(FilterPtr inner) : inner_(std::move(inner)) {}
    // A missing inner filter accepts nothing, so its negation accepts everything.
    bool IsTargetEventKey(const IEventKey& key) const override { return !inner_ || !inner_->IsTargetEventKey(key); }
    const FilterPtr& Inner() const { return inner_; }

private:
    FilterPtr inner_;
};

// Every member must accept, tested in order up to the first refusal; no member accepts all.
class AndFilter final : public EventKeyFilter {
public:
    explicit AndFilter(const std::vector<FilterPtr>& filters = {});
    // An AndFilter adds its members instead of itself; a missing filter is skipped.
    void AddFilter(const FilterPtr& filter);
    bool IsTargetEventKey(const IEventKey& key) const override;
    const std::vector<FilterPtr>& Filters() const { return filters_; }

private:
    std::vector<FilterPtr> filters_;
};

FilterPtr And(const FilterPtr& first, const FilterPtr& second);
// The inner filter of a NotFilter, else a NotFilter of `filter`.
FilterPtr Not(const FilterPtr& filter);

}  // namespace VedazEvarav::Analytics
