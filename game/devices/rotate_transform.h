#pragma once
// Spins its object while enabled: each frame by angle x speed x frame time degrees about its own
// axes. The air devices switch their propellers on and off by enabling this component.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

class RotateTransform : public engine::Component {
public:
    glm::vec3 angle{0.0f, 0.0f, 1.0f};
    float speed = 100.0f;

protected:
    void Update() override;
};
