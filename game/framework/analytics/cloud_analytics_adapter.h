#pragma once
// Hands every event to the cloud analytics service once it is ready. An event sent before waits
// for at most 30 seconds of game time and is dropped after; waiting events are bounded (the
// oldest is dropped first) and go out in order on the frame the service becomes ready.
// Parameters are typed by the key's declared kinds: integers as integers, doubles as floating
// values, a bool as the integer 1 or 0, anything else as text.
#include <memory>

#include "game/framework/analytics/filtered_analytics_adapter.h"
#include "game/framework/analytics/pending_events.h"

namespace VedazEvarav::Analytics {

class CloudAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    static constexpr double kReadyTimeoutSeconds = 30.0;

    CloudAnalyticsAdapter();
    static std::unique_ptr<CloudAnalyticsAdapter> CreateDefault();
    void OnActivate(bool active) override;
    std::string_view TypeName() const override { return "CloudAnalyticsAdapter"; }
    std::size_t WaitingCount() const { return pending_.Size(); }

protected:
    void Send(const IEventKey& key, std::vector<EventParameterValue> parameters) override;

private:
    struct Waiting {
        std::shared_ptr<const IEventKey> key;
        std::vector<EventParameterValue> parameters;
        double deadline;
    };
    void Log(const IEventKey& key, const std::vector<EventParameterValue>& parameters);
    bool Pump();

    PendingEvents<Waiting> pending_;
    bool pumping_ = false;
};

}  // namespace VedazEvarav::Analytics
