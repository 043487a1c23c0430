/*
 * Builds the touch canvas, its panel and the swipe getter, then adds the controller to the player
 * and returns it. Nothing looks for an earlier set, so each call adds another canvas and
 * controller.
 */
#include "game/power/drag_input_setup.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_object.h"
#include "game/power/player_controller.h"
#include "game/power/swipe_getter.h"
#include "game/power/touch_panel.h"

PlayerController& AddDragInput(engine::Scene& scene, engine::GameObject& player) {
    engine::GameObject& canvasObject = scene.CreateObject("TouchCanvas");
    canvasObject.SetTag("GameController");
    canvasObject.AddComponent<engine::Canvas>().SetSortOrder(kTouchCanvasOrder);
    engine::GameObject& panelObject = engine::CreateUiObject(scene, "TouchPanel", &canvasObject);
    TouchPanel& panel = panelObject.AddComponent<TouchPanel>();
    SwipeGetter& swipe = canvasObject.AddComponent<SwipeGetter>();
    // The panel sits on a child object and the swipe getter on the canvas, so the link is set by
    // hand.
    swipe.touchPanel = &panel;
    return player.AddComponent<PlayerController>();
}
