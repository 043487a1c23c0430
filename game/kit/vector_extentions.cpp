/*
 * Passing x before z to atan2 measures the angle from +Z.
 */
#include "game/kit/vector_extentions.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace QuillonUtilities {

float Vec3Extentions::GetAngleXZ(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

}  // namespace QuillonUtilities
