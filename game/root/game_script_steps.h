#pragma once
// The game's steps of a script (drags, holds, waits for a clear or a state, the adverts' settings)
// and the stage objects they name: "plug:N", "socket:N", "device:N" in the stage's own lists.
#include <string_view>
#include <vector>

#include "engine/input/input_script.h"

class Plug;
class StageInstance;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The stage object a script names as "plug:N", "socket:N" or "device:N"; none when absent.
engine::GameObject* LocateStageObject(engine::Scene& scene, std::string_view kind, int index);

// The plugs a script names as "plug:N": the devices' plugs in the stage's order, then the own plugs
// of the stage's extensions in socket order.
std::vector<Plug*> ScriptPlugs(StageInstance& stage);

// Adds the game's steps to `registry` (the engine's and the interface's are the app's).
void RegisterGameScriptSteps(engine::ScriptStepRegistry& registry);
