#pragma once
// Making interface objects in code: a scene object with a RectTransform under a parent.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Scene;

GameObject& CreateUiObject(Scene& scene, std::string name, GameObject* parent);
// The same, placed with anchors and pivot at one point of the parent.
GameObject& CreateUiObject(Scene& scene, std::string name, GameObject* parent, glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);

}  // namespace engine
