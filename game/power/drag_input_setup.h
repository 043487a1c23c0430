#pragma once
// Puts the drag input into a scene: a full-screen touch panel on the lowest canvas (so every
// button above it takes its touches first), the swipe getter, and the drag controller on the
// player's object.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class PlayerController;

// The canvas sits below every other (sort order kTouchCanvasOrder).
inline constexpr int kTouchCanvasOrder = -100;

PlayerController& AddDragInput(engine::Scene& scene, engine::GameObject& player);
