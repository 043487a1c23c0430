#pragma once
// What the moving hazards share: the stage root they walk under, the game over they can request,
// the camera shake, and safe steps towards a point (a step to where one already stands neither
// moves nor turns).
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace hazard_kit {

// The node that holds the current stage's objects (the parent of the stage's StageInstance
// object), found above `object`; the object's parent when no stage is above it.
engine::GameObject* StageRootOf(engine::GameObject& object);
// Asks the game manager for the game over (nothing when there is none).
void RequestGameOver();
// Shakes the main camera through the effector.
void ShakeCamera();
// normalize(v), or none when v is (almost) zero.
std::optional<glm::vec3> Direction(glm::vec3 v);
// World yaw in degrees that faces along d on the floor (atan2(d.x, d.z)); none for no direction.
std::optional<float> YawTowards(glm::vec3 d);

}  // namespace hazard_kit
