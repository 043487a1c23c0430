#pragma once
// The game's scenes, built from code: each function fills the scene with one scene's objects.
#include <memory>

#include "game/flow/flow_services.h"

namespace engine {
class Scene;
}

// The play scene: the camera rig, the UI (panels, level gauge, UI manager), the stage and player
// facades, the game manager and, unless one survived an earlier load, the scene loader.
void BuildMainScene(engine::Scene& scene, const std::shared_ptr<FlowServices>& services);
