/*
 * Small helpers for moving hazards: finding the stage's node, reaching the game and camera
 * services when they exist, and turning vectors into directions that may be absent.
 */
#include "game/hazards/hazard_kit.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "game/devices/my_effector.h"
#include "game/services/game_session.h"
#include "game/stage/stage_instance.h"

namespace hazard_kit {

namespace {
constexpr float kNoLength = 1e-5f;
}

// Climbs from the parent and tests the direct children of each ancestor, so the nearest match
// wins. The result is null for an object without a parent.
engine::GameObject* StageRootOf(engine::GameObject& object) {
    for (engine::GameObject* p = object.Parent(); p; p = p->Parent()) {
        for (std::size_t i = 0; i < p->ChildCount(); ++i) {
            if (p->Child(i).GetComponent<StageInstance>()) return p;
        }
    }
    return object.Parent();
}

void RequestGameOver() {
    if (flow::IGameSession* game = flow::IGameSession::Running()) game->OnGameOver();
}

void ShakeCamera() {
    if (MyEffector* effector = MyEffector::Instance()) effector->Shake();
}

std::optional<glm::vec3> Direction(glm::vec3 v) {
    const float length = glm::length(v);
    // Written as a negation so that a NaN length is refused too.
    if (!(length > kNoLength)) return std::nullopt;
    return v / length;
}

std::optional<float> YawTowards(glm::vec3 d) {
    if (!(std::abs(d.x) > kNoLength || std::abs(d.z) > kNoLength)) return std::nullopt;
    // Yaw 0 faces +z and (1, 0, 0) gives 90; height plays no part.
    return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace hazard_kit
