/*
 * Creates scene objects and adds a RectTransform where there is none; the placing overload builds
 * on the plain one, so the component it dereferences is there.
 */
#include "engine/ui/ui_object.h"

#include "engine/core/scene.h"

namespace engine {

GameObject& CreateUiObject(Scene& scene, std::string name, GameObject* parent) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    if (!o.GetComponent<RectTransform>()) o.AddComponent<RectTransform>();
    return o;
}

GameObject& CreateUiObject(Scene& scene, std::string name, GameObject* parent, glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
    GameObject& o = CreateUiObject(scene, std::move(name), parent);
    o.GetComponent<RectTransform>()->Place(anchorAndPivot, position, size);
    return o;
}

}  // namespace engine
