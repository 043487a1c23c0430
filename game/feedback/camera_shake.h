#pragma once
// A short jolt of the camera: 0.2 s, strength 2.5, vibrato 50, randomness 90, fading out, on real
// time so that it runs the same whatever the game's time scale. Traps, the dryer and the mouse's
// bite use it.
#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <glm/vec3.hpp>

class CameraShake : public engine::Component {
public:
    static constexpr float kDuration = 0.2f;
    static constexpr float kStrength = 2.5f;
    static constexpr int kVibrato = 50;
    static constexpr float kRandomness = 90.0f;

    // A shake that starts while one runs begins again from the rest position.
    void Shake();
    bool IsShaking() const { return running_.IsRunning(); }

private:
    engine::RoutineHandle running_;
    glm::vec3 rest_{0.0f};
};
