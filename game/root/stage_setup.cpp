/*
 * Joins loaded stage content to a running game and reports on the stage being played.
 * UseStageGenerator puts a hook into the flow services; when it is called with a stage object, the
 * hook lights that object's scene and adds a StageGenerator, so it must be in place before the
 * game makes that call. CurrentGenerator later finds the generator through the game manager, and
 * both StageIsBuilt and the "stage" report section work from it. The report gives the links
 * between devices, plugs and sockets as list indexes.
 */
#include "game/root/stage_setup.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/platform/state_report.h"
#include "engine/render/directional_light.h"
#include "engine/render/render_system.h"
#include "game/devices/no_battery_object.h"
#include "game/devices/no_battery_phone.h"
#include "game/devices/phone_skin.h"
#include "game/flow/flow_services.h"
#include "game/flow/my_game_manager.h"
#include "game/power/extension_plug_socket.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"

std::filesystem::path StageFolder() { return engine::Resources::ContentPath("stages"); }

StageLoadResult LoadStageFiles(const StageTemplateCatalog& catalog, const std::filesystem::path& folder) { return LoadStageContent(folder, catalog); }

namespace {

// Soft daylight over the room, unless the scene already has its own light.
void LightTheRoom(engine::Scene& scene) {
    if (scene.FindObjectOfType<engine::DirectionalLight>(true)) return;
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({58.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<engine::DirectionalLight>();
    light.SetColor({1.0f, 0.96f, 0.90f});
    light.SetIntensity(0.6f);
    // The sun is added even when the scene has no RenderSystem; just the ambient settings are
    // skipped then.
    if (auto* render = scene.GetSystem<engine::RenderSystem>()) {
        render->Environment().ambientColor = {0.64f, 0.66f, 0.74f};
        render->Environment().ambientIntensity = 1.0f;
    }
}

StageGenerator* CurrentGenerator() {
    // HasInstance is asked first so that StageIsBuilt and the report can be polled before the game
    // has a manager; they then see no generator.
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    return facade ? dynamic_cast<StageGenerator*>(facade->Generator()) : nullptr;
}

template <class T>
nlohmann::json IndexOf(const std::vector<T*>& list, const T* item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A null item has to give JSON null. Without the test on `item` it would match an empty
        // slot in the list and be reported as that index.
        if (item && list[i] == item) return static_cast<int>(i);
    }
    return nullptr;
}

template <class T>
nlohmann::json IndexOf(const std::vector<engine::Handle<T>>& list, const T* item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (item && list[i].Get() == item) return static_cast<int>(i);
    }
    return nullptr;
}

// The socket whose own plug this is, for an extension's plug.
nlohmann::json ExtensionOf(const StageInstance& stage, const Plug* plug) {
    for (std::size_t i = 0; i < stage.sockets().size(); ++i) {
        const auto* extension = dynamic_cast<const ExtensionPlugSocket*>(stage.sockets()[i].Get());
        if (extension && extension->plug.Get() == plug) return static_cast<int>(i);
    }
    return nullptr;
}

nlohmann::json StageSection() {
    StageGenerator* generator = CurrentGenerator();
    StageInstance* stage = generator ? generator->CurrentStage() : nullptr;
    if (!stage) return nullptr;
    // The plug indexes in the devices and sockets below refer to this one list, which is also the
    // order of the "plugs" array, so a reader can follow them from one array to another.
    const std::vector<Plug*> plugs = stage->AllPlugs();

    nlohmann::json devices = nlohmann::json::array();
    for (const auto& handle : stage->objects()) {
        const NoBatteryObject* device = handle.Get();
        // A device that is gone still takes a null place, so later devices keep their indexes and
        // the "device" values of plugs stay right.
        if (!device) {
            devices.push_back(nullptr);
            continue;
        }
        devices.push_back({{"kind", std::string(device->Kind())}, {"powered", device->IsConnecting()}, {"plug", IndexOf(plugs, device->GetPlug())}});
    }
    nlohmann::json plugList = nlohmann::json::array();
    for (const Plug* plug : plugs) {
        // "socket" is present for each plug and is null while it is unplugged. "device" and
        // "extensionOf" below are left out when they do not apply.
        nlohmann::json entry = {{"socket", IndexOf(stage->sockets(), plug->ConnectingSocket())}, {"visible", plug->IsRendererd()}};
        if (const nlohmann::json device = IndexOf(stage->objects(), plug->GetNoBatteryObject()); !device.is_null()) entry["device"] = device;
        if (const nlohmann::json extension = ExtensionOf(*stage, plug); !extension.is_null()) entry["extensionOf"] = extension;
        plugList.push_back(std::move(entry));
    }
    nlohmann::json sockets = nlohmann::json::array();
    for (const auto& handle : stage->sockets()) {
        const PlugSocket* socket = handle.Get();
        if (!socket) {
            sockets.push_back(nullptr);
            continue;
        }
        nlohmann::json entry = {{"kind", std::string(socket->Kind())}, {"occupant", IndexOf(plugs, socket->ConnectingPlug())}};
        // "charged" appears for extension sockets alone, so its absence means another kind of
        // socket rather than an empty charge.
        if (const auto* extension = dynamic_cast<const ExtensionPlugSocket*>(socket)) entry["charged"] = extension->IsCharged();
        sockets.push_back(std::move(entry));
    }
    return {
        {"id", stage->Name()},
        {"pattern", generator->ActivePatternID()},
        {"index", generator->CurrentStageIndex()},
        {"isClear", stage->IsClear()},
        {"isGameOver", stage->isGameOver()},
        {"gameOverTime", stage->gameOverTime()},
        {"devices", std::move(devices)},
        {"plugs", std::move(plugList)},
        {"sockets", std::move(sockets)},
    };
}

}  // namespace

void UseStageGenerator(FlowServices& services, StageGeneratorSetup setup) {
    // The hook is stored and may be copied or called more than once. Sharing one constant setup
    // means those copies do not each carry the stage content, and each generator starts from the
    // same setup.
    auto shared = std::make_shared<const StageGeneratorSetup>(std::move(setup));
    services.addStageGenerator = [shared](engine::GameObject& stageObject) {
        LightTheRoom(stageObject.GetScene());
        stageObject.AddComponent<StageGenerator>(*shared);
    };
}

void AddStageStateSection(engine::StateReport& report) { report.AddSection("stage", StageSection); }

bool StageIsBuilt() {
    StageGenerator* generator = CurrentGenerator();
    return generator && generator->CurrentStage();
}
