#pragma once
// The interface gallery (`wattway --ui-gallery`): one screen with every kind of interface element
// and the whole word table in the three languages, its own labels in the current language. A
// maintainer looks at it after changing the interface; the screenshot tests compare it with
// committed pictures.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds the gallery's canvas (and the translator, when the scene has none). Returns the canvas.
engine::GameObject& BuildUiGallery(engine::Scene& scene);
