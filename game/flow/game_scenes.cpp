/*
 * Creates the main scene's objects in the order their wake-up code needs and then links them.
 * BuildMainScene makes the scene loader, camera rig and UI first, then the stage and the player,
 * and last the game manager, which receives the facades and the camera settings. The service
 * callbacks add their components to objects created here, and each must run before the component
 * that looks for its result.
 */
#include "game/flow/game_scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/stage_model/camera_settings.h"
#include "game/feedback/camera_shake.h"
#include "game/flow/load_scene_manager.h"
#include "game/flow/my_game_manager.h"
#include "game/flow/panel_switcher.h"
#include "game/flow/player_facade.h"
#include "game/flow/stage_facade.h"
#include "game/flow/ui_manager.h"

namespace {

constexpr const char* kGameControllerTag = "GameController";

CameraSettings& BuildCameraRig(engine::Scene& scene) {
    engine::GameObject& rig = scene.CreateObject("CameraRig");
    CameraSettings& settings = rig.AddComponent<CameraSettings>();
    // The stage stands about the origin; the camera looks down at it along +Z from behind.
    settings.distanceZ = -30.0f;
    settings.angleX = CameraSettings::kRoomAngleX;
    engine::GameObject& camera = scene.CreateObject("Main Camera", &rig);
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<CameraShake>();
    // The camera and the values above must be in place before Refresh, which works from them.
    settings.SetCamera(&camera);
    settings.Refresh();
    return settings;
}

// Calls addScreens without testing it, so the services must have passed RequireEveryServiceSlot
// first, as BuildMainScene ensures.
UIManager& BuildUI(engine::Scene& scene, const std::shared_ptr<FlowServices>& services) {
    engine::GameObject& ui = scene.CreateObject("UI");
    ui.SetTag(kGameControllerTag);
    ui.AddComponent<engine::Canvas>();
    engine::Component* gaugeComponent = services->addScreens(ui);
    // The switcher collects the panels when it wakes, and the UI manager takes the switcher.
    ui.AddComponent<PanelSwitcher>();
    UIManager& manager = ui.AddComponent<UIManager>(services);
    manager.SetProgressGauge(gaugeComponent);
    return manager;
}

void BuildSceneLoader(engine::Scene& scene) {
    // A loader kept from an earlier load already has its canvas and fade panel; building a second
    // would leave two scene loaders in the scene.
    if (scene.FindObjectOfType<LoadSceneManager>(true)) return;
    engine::GameObject& object = scene.CreateObject("SceneLoader");
    object.SetTag(kGameControllerTag);
    object.AddComponent<engine::Canvas>().SetSortOrder(1000);  // the fade covers every other canvas
    engine::GameObject& fade = scene.CreateObject("Fade", &object);
    engine::Image& image = fade.AddComponent<engine::Image>();
    image.Rect().Stretch();
    image.SetColor(LoadSceneManager::kClearBlack);
    // The panel stays off until a fade starts, and LoadSceneManager switches it on and off from
    // then on.
    fade.SetActive(false);
    LoadSceneManager& loader = object.AddComponent<LoadSceneManager>();
    // LoadSceneManager looks for this mark before each load and keeps the marked objects, which is
    // how the loader can finish its fade in the next scene.
    loader.dontDestroyOnLoad = true;
    loader.SetPanel(&image);
}

}  // namespace

void BuildMainScene(engine::Scene& scene, const std::shared_ptr<FlowServices>& services) {
    // Checked here as well as in BootGame because this function can be called directly, and the
    // callbacks below are used untested.
    RequireEveryServiceSlot(services.get(), "BuildMainScene");
    BuildSceneLoader(scene);
    CameraSettings& camera = BuildCameraRig(scene);
    BuildUI(scene, services);

    // Each facade takes its partner on the same object when it wakes: partners first.
    engine::GameObject& stage = scene.CreateObject("Stage");
    services->addStageGenerator(stage);
    StageFacade& stageFacade = stage.AddComponent<StageFacade>(services);

    engine::GameObject& player = scene.CreateObject("Player");
    services->addDragController(player);
    PlayerFacade& playerFacade = player.AddComponent<PlayerFacade>();

    engine::GameObject& controller = scene.CreateObject("GameManager");
    controller.SetTag(kGameControllerTag);
    MyGameManager& manager = controller.AddComponent<MyGameManager>(services);
    // Both facades and the camera rig exist by now, so the manager gets complete references; its
    // object is created last for that reason.
    manager.SetSceneReferences(&playerFacade, &stageFacade, &camera);
}
