/*
 * Reads the light's direction from its object's transform on each call.
 */
#include "engine/render/directional_light.h"

#include "engine/core/transform.h"

namespace engine {

glm::vec3 DirectionalLight::Direction() const { return GetTransform().Forward(); }

}  // namespace engine
