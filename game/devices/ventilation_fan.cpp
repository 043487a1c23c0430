/*
 * Smoke speeds up towards the propeller: at t = 0.5 it has covered a quarter of the way.
 */
#include "game/devices/ventilation_fan.h"

#include <algorithm>

glm::vec3 VentilationFan::SmokePosition(glm::vec3 start, glm::vec3 propellerPosition, float t) const {
    return start + (propellerPosition - start) * std::clamp(t * t, 0.0f, 1.0f);
}
