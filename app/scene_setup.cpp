#include "app/scene_setup.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/demo_room.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_setup.h"
#include "game/devices/no_battery_object.h"
#include "game/flow/my_game_manager.h"
#include "game/power/power_script_steps.h"
#include "game/screens/ui_gallery.h"
#include "game/stage/stage_instance.h"

namespace app {
namespace {

// Scripts name stage objects by the stage's own lists: its plugs and sockets, and its devices.
engine::GameObject* LocateStageObject(engine::Scene& scene, std::string_view kind, int index) {
    if (kind != "device") return power_script::LocateInCurrentStage(scene, kind, index);
    MyGameManager* manager = MyGameManager::Instance();
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    auto* stage = facade ? dynamic_cast<StageInstance*>(facade->CurrentStage()) : nullptr;
    if (!stage || index < 0 || static_cast<std::size_t>(index) >= stage->objects().size()) return nullptr;
    NoBatteryObject* device = stage->objects()[static_cast<std::size_t>(index)].Get();
    return device ? &device->GetGameObject() : nullptr;
}

}  // namespace

void AddEngineSystems(engine::Scene& scene) {
    scene.AddSystem(std::make_unique<engine::InputSystem>());
    scene.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::AddUiSystem(scene);
}

void BuildStartScene(engine::Scene& scene, const Arguments& args) {
    if (args.uiGallery) {
        BuildUiGallery(scene);
    } else if (args.demoRoom) {
        engine::BuildDemoRoom(scene);
    }
}

engine::ScriptStepRegistry ScriptSteps() {
    engine::ScriptStepRegistry registry = engine::ScriptStepRegistry::WithBuiltIns();
    power_script::RegisterSteps(registry, LocateStageObject);
    return registry;
}

}  // namespace app
