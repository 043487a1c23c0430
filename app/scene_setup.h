#pragma once
// What every run of the app, in the window or headless, puts into its scene before the first
// frame: the engine systems, in the order they take part in each frame phase, and the scene shown.
#include "app/arguments.h"
#include "engine/input/input_script.h"

namespace engine {
class Scene;
}

namespace app {

// Input, then rendering, then the interface.
void AddEngineSystems(engine::Scene& scene);
// The first scene: the interface gallery with --ui-gallery, the engine's demo room with --demo-room,
// else nothing (the game boots its own scenes).
void BuildStartScene(engine::Scene& scene, const Arguments& args);

// The script steps the app understands: the engine's (touch, tap, wait for frames), the interface's
// (press) and the game's.
engine::ScriptStepRegistry ScriptSteps();

}  // namespace app
