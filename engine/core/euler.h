#pragma once
// Rotation conventions, fixed for the whole project:
// X right, Y up, Z forward (a left-handed frame). Euler angles are degrees applied about Z, then
// X, then Y (q = qY * qX * qZ), and read back normalised to [0, 360). A positive angle about Y
// turns forward (+Z) towards right (+X): (0, 90, 0) maps forward to +X.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);
// An angle in degrees folded into [0, 360).
float NormalizeDegrees(float degrees);
// A rotation whose forward is `forward` and whose up leans towards `up`.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace engine
