/*
 * Gives each analytics test a clean start and a way to read back what the backends wrote. Building
 * an AnalyticsRun resets the singletons and connects the services to its own scene and clock; Step
 * then moves game time on, and Rows or Names show the result per backend. The singletons are
 * shared by the whole process, so two runs must not be alive at once.
 */
#pragma once
// A scene and a virtual wall clock stepped frame by frame, with fresh analytics services, hub and
// attribution table, and an analytics store in memory that the local backends write to.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/analytics_store.h"
#include "engine/loop/headless_loop.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/analytics_services.h"
#include "game/framework/analytics/attribution_event_manager.h"

namespace wattway_test {

namespace an = VedazEvarav::Analytics;

inline void ResetAnalyticsSingletons() {
    an::AnalyticsManager::ResetForTests();
    an::AttributionEventManager::ResetForTests();
    an::AnalyticsServices::ResetForTests();
}

struct AnalyticsRun {
    engine::Scene scene;
    engine::VirtualClock clock;
    engine::AnalyticsStore store;
    // Declared after the store, so it is destroyed before the store it refers to.
    engine::AnalyticsStore::Installation installed{store};

    AnalyticsRun() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        ResetAnalyticsSingletons();
        Services().Connect(scene, clock);
    }
    ~AnalyticsRun() {
        // Runs before the members are destroyed, so the services let go of the scene and clock
        // while both still exist.
        Services().Disconnect();
        ResetAnalyticsSingletons();
    }

    static an::AnalyticsServices& Services() { return an::AnalyticsServices::Instance(); }
    void Step(long frames = 1) { engine::RunHeadless(scene, clock, frames, {}); }
    std::int64_t Frame() const { return scene.Time().frameCount; }

    std::vector<engine::AnalyticsRow> Rows(const std::string& backend) const { return store.Rows(backend); }
    std::vector<std::string> Names(const std::string& backend) const {
        std::vector<std::string> names;
        for (const auto& row : store.Rows(backend)) names.push_back(row.name);
        return names;
    }
};

inline int CountLog(const std::string& fragment) {
    int n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds 1.
    for (const auto& line : engine::Log::Captured()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace wattway_test
