#pragma once
// Writes what a local backend received into the installed analytics store, stamped with the run's
// frame and its wall-clock time (local time in the clock's zone). With no store installed the row
// is only counted. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::Analytics {

class AnalyticsRecorder {
public:
    void Connect(engine::Scene* scene, engine::WallClock* clock) {
        scene_ = scene;
        clock_ = clock;
    }

    void Record(const std::string& backend, const std::string& name, nlohmann::json parameters, std::optional<double> value = std::nullopt,
                nlohmann::json userProperties = nlohmann::json::object());

    // Rows recorded in this run, by backend (for the state report).
    const std::map<std::string, std::int64_t, std::less<>>& RecordedThisRun() const { return recorded_; }
    void ResetCounts() { recorded_.clear(); }

private:
    engine::Scene* scene_ = nullptr;
    engine::WallClock* clock_ = nullptr;
    std::map<std::string, std::int64_t, std::less<>> recorded_;
};

// One entry of a row's parameter list: {"name", "type", "value"}.
nlohmann::json RowParameter(const std::string& name, const std::string& type, nlohmann::json value);

}  // namespace VedazEvarav::Analytics
