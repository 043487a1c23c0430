#pragma once
// Sunlight from far away: it shines along its object's forward (+Z). The render system uses the
// first active, enabled one it finds in scene order; without one the scene is lit by ambient light
// alone.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class DirectionalLight : public Component {
public:
    glm::vec3 Color() const { return color_; }
    void SetColor(glm::vec3 color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // The direction the light travels, in world space.
    glm::vec3 Direction() const;

private:
    glm::vec3 color_{1.0f};
    float intensity_ = 1.0f;
};

}  // namespace engine
