#pragma once
// What every run of the app, in the window or headless, puts into its scene before the first
// frame: the engine systems, in the order they take part in each frame phase, and the scene shown.
#include "engine/input/input_script.h"

namespace engine {
class Scene;
}

namespace app {

// Input, then rendering.
void AddEngineSystems(engine::Scene& scene);
// The first scene: the demo room, until the game flow exists.
void BuildStartScene(engine::Scene& scene);
// The script steps the app understands (the engine's touch, tap and wait for frames).
engine::ScriptStepRegistry ScriptSteps();

}  // namespace app
