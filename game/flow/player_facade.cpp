/*
 * When the facade wakes, it takes the first living component on its object that is a drag
 * controller, and Init passes the reset for a new stage on to it.
 */
#include "game/flow/player_facade.h"

#include "engine/core/game_object.h"

void PlayerFacade::Awake() {
    for (const auto& c : GetGameObject().Components()) {
        if (c->IsAlive() && dynamic_cast<flow::IDragController*>(c.get())) {
            controller_ = c.get();
            return;
        }
    }
}

flow::IDragController* PlayerFacade::Controller() const {
    // The handle holds a plain component, so the interface is cast for on each call; a null
    // component casts to null.
    return dynamic_cast<flow::IDragController*>(controller_.Get());
}

void PlayerFacade::Init() {
    if (flow::IDragController* controller = Controller()) controller->ResetForNewStage();
}
