/*
 * Reads a duration setting straight into an EngineTimeSpan, turning the unit's name into a
 * TimeUnit through a table.
 */
#pragma once
// A duration in a settings file: {"unit": "Hours", "value": 12}.
#include "engine/platform/settings_reader.h"
#include "game/kit/engine_time_span.h"

namespace VedazEvarav {

struct TimeSpanSetting {
    EngineTimeSpan span;
    void Read(engine::SettingsReader& r) {
        // A unit added to TimeUnit needs a row here before settings can name it.
        r.Field("unit", span.unit,
                {{"Weeks", TimeUnit::Weeks},
                 {"Days", TimeUnit::Days},
                 {"Hours", TimeUnit::Hours},
                 {"Minutes", TimeUnit::Minutes},
                 {"Seconds", TimeUnit::Seconds},
                 {"Milliseconds", TimeUnit::Milliseconds}});
        r.Field("value", span.value);
    }
};

}  // namespace VedazEvarav
