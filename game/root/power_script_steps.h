#pragma once
// Script steps of the game for headless runs and tools:
//
//   {"drag": "plug:0", "to": "socket:2", "frames": 30}   carry a plug onto a socket
//   {"drag": "plug:1", "to": [3.5, -4]}                  ... or over a floor point (x, z of the stage)
//   {"drag": "plug:0", "to": "socket:1", "via": [[-6, 2]]}  ... round a wall, over the points given
//   {"hold": "socket:0", "frames": 40}                   keep a finger on an object (a hand crank)
//   {"wait": "clear"}  {"wait": "gameover"}  {"wait": "state:InGame"}
//
// A drag is real touches: the finger goes down on the plug's screen point, moves in a straight
// line (through the "via" points, if any) over "frames" frames (default 30) to the floor point
// under the target (where the carried plug floats over it), rests there for "rest" frames (default 20, so the plug settles), and is
// lifted. Targets are counted in the stage's own list order: "plug:N" the stage's plugs (the app's
// locator counts the extensions' own plugs after the devices'), "socket:N" its sockets, "device:N"
// its devices (when the locator knows them). A drag waits up to 300 frames for its plug and target
// to exist (a stage still being built); a target the stage does not have then ends the step with
// a log line, and the script goes on.
//
// "clear", "gameover" and "state:<GameState>" read the game manager's state.
#include <functional>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
class ScriptStepRegistry;
}  // namespace engine

namespace power_script {

// Finds a stage object by kind ("plug", "socket", "device") and list index; none when absent.
using Locator = std::function<engine::GameObject*(engine::Scene& scene, std::string_view kind, int index)>;

// Plugs and sockets of the game manager's current stage.
engine::GameObject* LocateInCurrentStage(engine::Scene& scene, std::string_view kind, int index);

void RegisterSteps(engine::ScriptStepRegistry& registry, Locator locator = LocateInCurrentStage);

}  // namespace power_script
