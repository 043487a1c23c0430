#pragma once
// Lighting presets: flat ambient light and distance fog. Presets are applied while a scene is
// made (a preset marked available applies itself whenever it changes); the running game does not
// apply them on its own.
#include <glm/vec4.hpp>

#include "engine/platform/settings_reader.h"
#include "engine/render/render_environment.h"
#include "game/services/stage_color_coordinator.h"

class EnvironmentSetting {
public:
    virtual ~EnvironmentSetting() = default;

    bool IsAvailable = false;
    glm::vec4 AmbientColor{0.5f, 0.5f, 0.5f, 1.0f};
    float AmbientIntensity = 1.0f;
    bool FogEnable = false;
    glm::vec4 FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::FogMode Mode = engine::FogMode::Linear;
    float Density = 0.01f;
    float Start = 0.0f;
    float End = 300.0f;

    // Fields by name; colours as [r, g, b, a] lists.
    void Read(engine::SettingsReader& r);
    // Sets the scene's ambient light and fog: in linear mode the start and end distances, in the
    // others the density.
    void Apply(engine::RenderEnvironment& environment) const;
};

class MyEnvironmentSetting : public EnvironmentSetting {
public:
    // Applies only when the scene has a stage colour coordinator (none: nothing), then hands
    // itself to it.
    void Apply(engine::RenderEnvironment& environment, flow::IStageColorCoordinator* coordinator) const;
};
