#pragma once
// The base of every analytics adapter (one per backend) and of the hub: a typed SendEvent per key
// kind, which carries the values, in parameter order, to DoSendEvent.
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/analytics/event_key.h"

namespace VedazEvarav::Analytics {

class IAdapter {
public:
    virtual ~IAdapter() = default;
};

class AnalyticsAdapter : public IAdapter {
public:
    // True when the event was sent.
    template <class... Ts>
    bool SendEvent(const EventKey<Ts...>& key, std::type_identity_t<Ts>... values) {
        std::vector<EventParameterValue> parameters;
        parameters.reserve(sizeof...(Ts));
        (parameters.emplace_back(std::in_place_type<Ts>, std::move(values)), ...);
        return DoSendEvent(key, std::move(parameters));
    }

    // The key and its values, one per parameter, of the kinds the key declares.
    virtual bool DoSendEvent(const IEventKey& key, std::vector<EventParameterValue> parameters) = 0;

    // Starts or stops this adapter's backend once the player's tracking choice is known.
    virtual void OnActivate(bool /*active*/) {}
    // The adapter's type, for log lines.
    virtual std::string_view TypeName() const = 0;
};

}  // namespace VedazEvarav::Analytics
