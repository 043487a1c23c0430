#pragma once
// Scene-wide light that is not a light object: flat ambient light and distance fog.
#include <glm/vec3.hpp>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderEnvironment {
    glm::vec3 ambientColor{0.5f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    glm::vec3 fogColor{0.5f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;  // Exponential and ExponentialSquared
    float fogStart = 0.0f;     // Linear: distances from the camera
    float fogEnd = 300.0f;
};

}  // namespace engine
