/*
 * Counts each row by backend, then stamps it with time and frame and appends it to the installed
 * store. Connect supplies the scene and clock; without them the installed clock and frame 0 are
 * used.
 */
#include "game/framework/analytics/analytics_recorder.h"

#include "engine/core/scene.h"
#include "engine/platform/analytics_store.h"
#include "engine/platform/wall_clock.h"

namespace VedazEvarav::Analytics {

void AnalyticsRecorder::Record(const std::string& backend, const std::string& name, nlohmann::json parameters, std::optional<double> value,
                               nlohmann::json userProperties) {
    // Comes before the store check, so the count covers rows that are not stored; a new backend
    // starts from 0.
    ++recorded_[backend];
    engine::AnalyticsStore* store = engine::AnalyticsStore::Installed();
    if (!store) return;
    const engine::WallClock& clock = clock_ ? *clock_ : engine::WallClock::Installed();
    engine::AnalyticsRow row;
    row.backend = backend;
    row.name = name;
    row.parameters = std::move(parameters);
    row.value = value;
    row.userProperties = std::move(userProperties);
    row.unixSeconds = clock.NowUnixSeconds();
    // Derived from the stamp just taken, not a second clock reading, so both times name the same
    // moment.
    row.localTime = engine::FormatLocalDateTime(engine::ToLocal(row.unixSeconds, clock.Zone()));
    row.frame = scene_ ? scene_->Time().frameCount : 0;
    store->Append(row);
}

nlohmann::json RowParameter(const std::string& name, const std::string& type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

}  // namespace VedazEvarav::Analytics
