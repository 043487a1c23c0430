/*
 * Prepares what the main scene depends on, then registers its builder with the scene loader and
 * loads it. The services are checked first, and the feedback switches, the active scene and the
 * stored level are settled before the load. The report's section functions look the managers up
 * afresh each time they run, so they keep no pointers into a scene that may have been replaced.
 */
#include "game/flow/game_boot.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/state_report.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/feedback_switches.h"
#include "game/flow/game_config.h"
#include "game/flow/game_scenes.h"
#include "game/flow/my_game_manager.h"
#include "game/persistence/registered_parameters.h"

GameBoot BootGame(engine::Scene& scene, const GameBootOptions& options) {
    GameBoot boot;
    // Comes before any change, so a boot with an empty slot stops without having touched the
    // stored level.
    RequireEveryServiceSlot(options.services.get(), "BootGame");
    boot.services = options.services;
    GameConfig::Instance().Install(std::make_shared<AudioManagerSwitch>(), std::make_shared<VibrationManagerSwitch>());
    if (engine::Scene::Active() != &scene) scene.MakeActive();

    if (options.level) {
        RegisterIntParameter level(stored_keys::kCurrentLevel);
        // A level of 0 or -3 is stored as 1, and one above kMaxLevel as kMaxLevel. Without the
        // option the stored level is left alone.
        level.SetValue(std::clamp(*options.level, 1, stored_keys::kMaxLevel));
    }

    engine::SceneLoader& loader = engine::SceneLoader::Of(scene);
    // The builder holds its own share of the services, so they stay alive while it is registered
    // even if the caller drops the returned GameBoot.
    loader.Register(kMainSceneName, [services = boot.services](engine::Scene& s) { BuildMainScene(s, services); });
    if (options.report) AddFlowStateSections(*options.report);
    loader.LoadScene(kMainSceneName, options.keepCurrentObjects ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    return boot;
}

namespace {

// HasInstance is asked before Instance, and the returned nullptr becomes a JSON null, so a reader
// of the report can tell a missing manager from one with default values.
nlohmann::json GameSection() {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    if (!manager) return nullptr;
    return {
        {"state", ToString(manager->CurrentState())},
        {"isInitialized", manager->IsInitialized()},
        {"isMoveCamera", manager->IsMoveCamera},
        {"isSkipStage", manager->IsSkipStage},
        {"useLevelSystem", manager->UseLevelSystem},
    };
}

nlohmann::json LevelsSection() {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    if (!manager) return nullptr;
    return {
        {"CurrentLevel", manager->CurrentLevel()},
        {"CurrentStageIndex", manager->CurrentStageIndex},
        {"CurrentDisplayLevel", manager->CurrentDisplayLevel()},
        {"isBossLevel", manager->IsBossLevel()},
    };
}

nlohmann::json PanelsSection() {
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    PanelSwitcher* switcher = ui ? ui->GetPanelSwitcher() : nullptr;
    if (!switcher) return nullptr;
    nlohmann::json shown = nlohmann::json::array();
    // Walks the enum by number, so the panel types must stay consecutive and lie between Title and
    // ChestSkinGet; one added outside that range would be left out of "shown". Types without a
    // panel are skipped.
    for (int t = static_cast<int>(PanelType::Title); t <= static_cast<int>(PanelType::ChestSkinGet); ++t) {
        GameStatePanel* panel = switcher->GetPanel(static_cast<PanelType>(t));
        if (panel && panel->IsShown()) shown.push_back(ToString(panel->Type()));
    }
    // "shown" comes from each panel's own flag, while this list is the switcher's record of the
    // panels it switched to, so the two can differ.
    nlohmann::json switched = nlohmann::json::array();
    for (PanelType type : switcher->CurrentViewPanelTypes()) switched.push_back(ToString(type));
    // Every button on screen, by the path a script's "press" takes, and whether it takes presses.
    nlohmann::json buttons = nlohmann::json::array();
    for (const engine::Button* button : ui->GetGameObject().GetComponentsInChildren<engine::Button>(false)) {
        const engine::RectTransform* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
        if (!rect || !rect->VisibleInHierarchy()) continue;
        std::string path = button->GetGameObject().Name();
        // Climbs to the root and puts each parent's name in front: a button "Play" under "Title"
        // under "UI" gives "UI/Title/Play".
        for (const engine::GameObject* o = button->GetGameObject().Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
        buttons.push_back({{"path", path}, {"interactable", button->IsInteractable()}});
    }
    return {{"shown", shown}, {"switched", switched}, {"buttons", buttons}};
}

}  // namespace

void AddFlowStateSections(engine::StateReport& report) {
    report.AddSection("game", GameSection);
    report.AddSection("levels", LevelsSection);
    report.AddSection("panels", PanelsSection);
}
