#include "game/power/free_place.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/physics_world.h"
#include "game/power/game_layers.h"

std::uint32_t FreePlace::ObstacleMask() {
    return (1u << game_layers::kWall) | (1u << game_layers::kFloor) | (1u << game_layers::kTouchFeedback);
}

std::optional<glm::vec3> FreePlace::Check(engine::PhysicsWorld& world, glm::vec3 position) {
    const std::uint32_t mask = ObstacleMask();
    if (known_) {
        const glm::vec3 way = position - lastFree_;
        const float length = glm::length(way);
        if (length < 1e-5f) return std::nullopt;
        // A cast reports what it enters, not what overlaps its start: from a free place, the first
        // obstacle on the way.
        engine::RaycastHit hit;
        if (world.SphereCast({lastFree_, way / length}, kProbeRadius, &hit, length, mask, engine::QueryTriggers::Ignore)) {
            const glm::vec3 front = lastFree_ + way / length * std::max(0.0f, hit.distance - kSkin);
            lastFree_ = front;
            return front;
        }
    }
    if (!world.OverlapSphere(position, kProbeRadius, mask, engine::QueryTriggers::Ignore).empty()) {
        // Inside without having come through a surface (something moved onto it, or it was never
        // free): back to where it last stood free, if that is elsewhere.
        if (known_ && glm::distance(lastFree_, position) > kSkin) return lastFree_;
        return std::nullopt;
    }
    known_ = true;
    lastFree_ = position;
    return std::nullopt;
}
