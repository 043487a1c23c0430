/*
 * Writes analytics events to the cloud service as typed parameter rows, holding them back while
 * the service is not ready. Send either logs at once or queues the event and starts Pump as a
 * frame callback. Pump empties the queue once the service is up, or drops overdue events, and
 * stops itself when nothing is left. The flag pumping_ keeps it to one callback at a time.
 */
#include "game/framework/analytics/cloud_analytics_adapter.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/framework/analytics/analytics_services.h"

namespace VedazEvarav::Analytics {

CloudAnalyticsAdapter::CloudAnalyticsAdapter() : pending_(kCloudBackend) {}

std::unique_ptr<CloudAnalyticsAdapter> CloudAnalyticsAdapter::CreateDefault() {
    auto adapter = std::make_unique<CloudAnalyticsAdapter>();
    adapter->AddFilter({std::make_shared<AllFilter>()});
    return adapter;
}

void CloudAnalyticsAdapter::OnActivate(bool active) { AnalyticsServices::Instance().InitCloudAnalytics(active); }

void CloudAnalyticsAdapter::Send(const IEventKey& key, std::vector<EventParameterValue> parameters) {
    AnalyticsServices& services = AnalyticsServices::Instance();
    if (services.IsCloudAnalyticsInited()) {
        Log(key, parameters);
        return;
    }
    pending_.SetCapacity(static_cast<std::size_t>(services.pendingEventLimit));
    // The key is copied because the caller's may be a temporary that is gone by the time the event
    // is logged.
    pending_.Push(key.EventName(), {std::make_shared<CopiedEventKey>(key), std::move(parameters), services.GameTime() + kReadyTimeoutSeconds});
    if (!pumping_) {
        pumping_ = true;
        services.EachFrame([this] { return Pump(); });
    }
}

bool CloudAnalyticsAdapter::Pump() {
    AnalyticsServices& services = AnalyticsServices::Instance();
    if (services.IsCloudAnalyticsInited()) {
        // Deadlines are not looked at here: whatever is still queued when the service is found
        // ready is sent.
        while (!pending_.Empty()) {
            Waiting waiting = pending_.PopFront();
            Log(*waiting.key, waiting.parameters);
        }
    } else {
        const double now = services.GameTime();
        int dropped = 0;
        // Testing the front is enough, since each event gets the same 30 s and the oldest is
        // first. One sent at 12 s has the deadline 42 and is still kept at exactly 42.
        while (!pending_.Empty() && now > pending_.Front().deadline) {
            pending_.PopFront();
            ++dropped;
        }
        if (dropped > 0) {
            engine::Log::Warning("analytics: the cloud services were not ready within 30 s; " + std::to_string(dropped) + " event(s) dropped");
        }
    }
    // The flag and the return value must agree: false ends the callback, and the next Send then
    // has to start a new one.
    pumping_ = !pending_.Empty();
    return pumping_;
}

void CloudAnalyticsAdapter::Log(const IEventKey& key, const std::vector<EventParameterValue>& parameters) {
    nlohmann::json typed = nlohmann::json::array();
    const auto& names = key.ParameterNames();
    const auto& types = key.ParameterTypes();
    // Stops at the shorter list, so a value without a name is left out, as is a name without a
    // value.
    for (std::size_t i = 0; i < parameters.size() && i < names.size(); ++i) {
        const EventParameterValue& value = parameters[i];
        const ParameterType declared = i < types.size() ? types[i] : ParameterType::Text;
        // Typed by the declared kind; a value of another kind goes as its text form.
        if ((declared == ParameterType::Int || declared == ParameterType::Long) && (value.index() == 1 || value.index() == 2)) {
            // Either integer width fits either declared integer kind; both branches widen to 64
            // bits. An integer given for a Double parameter does not come here but goes as text.
            typed.push_back(RowParameter(names[i], "int", value.index() == 1 ? std::get<std::int32_t>(value) : std::get<std::int64_t>(value)));
        } else if (declared == ParameterType::Double && value.index() == 3) {
            typed.push_back(RowParameter(names[i], "double", std::get<double>(value)));
        } else if (declared == ParameterType::Bool && value.index() == 0) {
            typed.push_back(RowParameter(names[i], "int", std::get<bool>(value) ? 1 : 0));
        } else {
            typed.push_back(RowParameter(names[i], "text", ToText(value)));
        }
    }
    AnalyticsServices::Instance().Cloud().LogEvent(key.EventName(), std::move(typed));
}

}  // namespace VedazEvarav::Analytics
