#pragma once
// The first touch as the game reads it: its phase folded to four values, and its position.
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

enum class TouchInfo : std::int32_t { None = 0, Began = 1, Touching = 2, Ended = 3 };

class TouchGetter {
public:
    static constexpr glm::vec3 zeroVec{0.0f, 0.0f, 0.0f};

    // From the active scene's touch model: None without a touch; Began; Moved and Stationary read
    // Touching; Ended and Canceled read Ended.
    static TouchInfo GetTouch();
    static TouchInfo GetTouch(const engine::Scene& scene);
    // With a touch present, its virtual-screen position as (x, y, 0); without one, the zero vector.
    // No last-read copy is kept: callers read the touch model, which holds it per scene.
    static glm::vec3 GetTouchPositon();
    static glm::vec3 GetTouchPositon(const engine::Scene& scene);
    // The camera's world point for GetTouchPositon().
    static glm::vec3 GetTouchWorldPosition(const engine::Camera& camera);
};
