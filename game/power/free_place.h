#pragma once
// Keeps a free plug out of walls, device bodies and the floor. The physics can put it there: a
// plug over a socket is moved directly (kinematic) and goes through what it meets, a fast drag or
// a taut cable can tunnel it through a thin wall. Behind a wall it can no longer be dragged back,
// and the stage could never be won. So after each frame's motion the plug's centre is checked
// against where it last stood free: when the way from there crosses an obstacle, the plug goes
// back to just in front of it; when it sits inside one, it goes back to where it last stood free.
//
//   FreePlace place;
//   if (auto fixed = place.Check(world, plugPosition)) put the plug at *fixed;
//   place.Forget();   // while the plug is in a socket
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class PhysicsWorld;
}

class FreePlace {
public:
    // Radius of the probe around the plug's centre: less than the plug's half size, so a plug
    // that rests on or against an obstacle is free, and one that is this far into it is not.
    static constexpr float kProbeRadius = 0.25f;
    // How far in front of an obstacle a plug brought back stands.
    static constexpr float kSkin = 0.02f;

    // The layers a plug must stay out of: walls, the floor, and the hard furniture (devices and
    // socket bodies).
    static std::uint32_t ObstacleMask();

    // The place the plug must be moved to, or none when `position` is free (it is remembered).
    std::optional<glm::vec3> Check(engine::PhysicsWorld& world, glm::vec3 position);
    // Starts over: the next checked place that is free is taken as it is.
    void Forget() { known_ = false; }
    bool Known() const { return known_; }
    glm::vec3 LastFree() const { return lastFree_; }

private:
    bool known_ = false;
    glm::vec3 lastFree_{0.0f};
};
