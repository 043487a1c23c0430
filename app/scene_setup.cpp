/*
 * Fills an empty scene with the engine systems, picks what it shows first, and gathers the script
 * steps from engine, interface and game into one registry.
 */
#include "app/scene_setup.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/demo_room.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_script_steps.h"
#include "engine/ui/ui_setup.h"
#include "game/root/game_script_steps.h"
#include "game/screens/ui_gallery.h"

namespace app {

void AddEngineSystems(engine::Scene& scene) {
    scene.AddSystem(std::make_unique<engine::InputSystem>());
    scene.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::AddUiSystem(scene);
}

void BuildStartScene(engine::Scene& scene, const Arguments& args) {
    // The gallery wins when both flags are given; with neither, the scene is left as it was.
    if (args.uiGallery) {
        BuildUiGallery(scene);
    } else if (args.demoRoom) {
        engine::BuildDemoRoom(scene);
    }
}

engine::ScriptStepRegistry ScriptSteps() {
    // Built afresh on each call, so callers share no registry.
    engine::ScriptStepRegistry registry = engine::ScriptStepRegistry::WithBuiltIns();
    engine::RegisterUiScriptSteps(registry);
    RegisterGameScriptSteps(registry);
    return registry;
}

}  // namespace app
