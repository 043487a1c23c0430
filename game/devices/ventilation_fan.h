#pragma once
// A ventilation fan: powered, it sucks the room's smoke in; done while plugged.
#include "game/devices/air_device.h"

class VentilationFan : public AirDevice {
public:
    std::string_view Kind() const override { return "VentilationFan"; }

protected:
    glm::vec3 SmokePosition(glm::vec3 start, glm::vec3 propellerPosition, float t) const override;
};
