/*
 * Connects the game to the script runner: RegisterGameScriptSteps adds the power steps, bound to
 * LocateStageObject, then the adverts', consent and store steps. When a power step runs, it asks
 * LocateStageObject to turn a kind and index into an object of the stage being played. Plugs and
 * devices are looked up on the StageInstance here, while sockets fall through to the power
 * script's own lookup. Nothing is kept between calls, so an index is read against the lists as
 * they stand at that moment.
 */
#include "game/root/game_script_steps.h"

#include <cstddef>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/ads/ads_setup.h"
#include "game/ads/consent_setup.h"
#include "game/devices/no_battery_object.h"
#include "game/framework/store/store_setup.h"
#include "game/flow/my_game_manager.h"
#include "game/power/extension_plug_socket.h"
#include "game/power/plug.h"
#include "game/root/power_script_steps.h"
#include "game/stage/stage_instance.h"

// Scripts name stage objects by the stage's own lists: its plugs (extensions' own plugs after the
// devices'), its sockets and its devices.
engine::GameObject* LocateStageObject(engine::Scene& scene, std::string_view kind, int index) {
    MyGameManager* manager = MyGameManager::Instance();
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    auto* stage = facade ? dynamic_cast<StageInstance*>(facade->CurrentStage()) : nullptr;
    // Without a StageInstance the plainer lookup still answers for plugs and sockets, but not for
    // devices.
    if (!stage) return power_script::LocateInCurrentStage(scene, kind, index);
    if (index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (kind == "plug") {
        const std::vector<Plug*> plugs = ScriptPlugs(*stage);
        return i < plugs.size() && plugs[i] ? &plugs[i]->GetGameObject() : nullptr;
    }
    if (kind == "device") {
        NoBatteryObject* device = i < stage->objects().size() ? stage->objects()[i].Get() : nullptr;
        return device ? &device->GetGameObject() : nullptr;
    }
    return power_script::LocateInCurrentStage(scene, kind, index);
}

std::vector<Plug*> ScriptPlugs(StageInstance& stage) {
    std::vector<Plug*> plugs;
    for (const auto& p : stage.PlugList()) plugs.push_back(p.Get());
    for (const auto& s : stage.sockets()) {
        // An extension without a plug adds no entry, so the numbers close up: after 3 entries from
        // PlugList, the first extension that has a plug gives plug:3.
        if (const auto* extension = dynamic_cast<const ExtensionPlugSocket*>(s.Get()); extension && extension->plug) plugs.push_back(extension->plug.Get());
    }
    return plugs;
}

void RegisterGameScriptSteps(engine::ScriptStepRegistry& registry) {
    power_script::RegisterSteps(registry, LocateStageObject);
    RegisterAdsScriptSteps(registry);
    RegisterConsentScriptSteps(registry);
    VedazEvarav::Store::RegisterStoreScriptSteps(registry);
}
