#pragma once
// The runner's interface step: {"press": "Canvas/Panel/Button", "frames": F} puts a real finger on
// the centre of the interface element at that path (from a root, as Scene::Find reads it), keeps
// it there F frames (default 2) and lifts it, so the press goes through hit testing like a
// player's. It waits up to 300 frames for the element to be shown and, for a button, interactable
// (a panel still fading in), then is skipped with a warning.
#include "engine/input/input_script.h"

namespace engine {

void RegisterUiScriptSteps(ScriptStepRegistry& registry);

}  // namespace engine
