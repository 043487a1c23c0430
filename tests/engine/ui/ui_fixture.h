#pragma once
// A scene with the interface system and one canvas over the reference screen.
#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_system.h"

struct UiFixture {
    engine::Scene scene;
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    engine::GameObject& root = scene.CreateObject("Canvas");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();

    // An image of this size with its centre at `center` (canvas units), under `parent` (the canvas).
    engine::GameObject& Box(const char* name, glm::vec2 center, glm::vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = engine::CreateUiObject(scene, name, parent ? parent : &root, {0, 0}, center, size);
        o.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        o.AddComponent<engine::Image>();
        return o;
    }
};
