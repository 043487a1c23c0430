#pragma once
// A small room to look at until the game's own scenes exist: a floor, low walls, coloured toy
// blocks of every procedural shape, a cable (a tube) and a line, a sunlight, soft ambient light
// and fog, and a camera rig tilted down at it like the game's. One block turns slowly; a marker
// follows the finger over the floor (when the scene has an InputSystem).
namespace engine {

class GameObject;
class Scene;

// Builds the room under a new root object "DemoRoom" and sets the render system's ambient light
// and fog when the scene has one. Returns the root.
GameObject& BuildDemoRoom(Scene& scene);

}  // namespace engine
