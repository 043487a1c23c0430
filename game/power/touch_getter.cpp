/*
 * Reads the first touch straight from a scene's input system on each call and keeps nothing
 * between calls. The overloads without a scene use the active one. A missing scene, input system
 * or touch yields the neutral value instead of an error.
 */
#include "game/power/touch_getter.h"

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

TouchInfo TouchGetter::GetTouch() {
    const engine::Scene* scene = engine::Scene::Active();
    return scene ? GetTouch(*scene) : TouchInfo::None;
}

TouchInfo TouchGetter::GetTouch(const engine::Scene& scene) {
    const auto* input = scene.GetSystem<engine::InputSystem>();
    if (!input || input->TouchCount() == 0) return TouchInfo::None;
    switch (input->Phase()) {
        case engine::TouchPhase::Began: return TouchInfo::Began;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: return TouchInfo::Touching;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: return TouchInfo::Ended;
        case engine::TouchPhase::None: break;
    }
    return TouchInfo::None;
}

glm::vec3 TouchGetter::GetTouchPositon() {
    const engine::Scene* scene = engine::Scene::Active();
    return scene ? GetTouchPositon(*scene) : zeroVec;
}

glm::vec3 TouchGetter::GetTouchPositon(const engine::Scene& scene) {
    const auto* input = scene.GetSystem<engine::InputSystem>();
    // Zero is also a real screen position, so a caller that must tell the two apart has to ask
    // GetTouch as well.
    if (!input || input->TouchCount() == 0) return zeroVec;
    const glm::vec2 p = input->GetTouch(0).position;
    return {p.x, p.y, 0.0f};
}

glm::vec3 TouchGetter::GetTouchWorldPosition(const engine::Camera& camera) {
    // Uses the camera's own scene, not the active one, and passes a depth of 0. Without a touch,
    // this converts the screen's origin.
    return camera.ScreenToWorldPoint(GetTouchPositon(camera.GetScene()));
}
