#pragma once
// Adds the interface to a scene: the UiSystem (after the input system, whose touches it reads) and,
// when the scene has a render system, the GLES pass that draws the canvases over the 3D frame.
namespace engine {

class Scene;
class UiSystem;

UiSystem& AddUiSystem(Scene& scene);

}  // namespace engine
