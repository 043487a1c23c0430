#include "game/flow/game_state_panel.h"

#include "engine/core/game_object.h"

void GameStatePanel::Activate() {
    StopAllRoutines();
    shown_ = true;
    GetGameObject().SetActive(true);
}

void GameStatePanel::Deactivate() {
    StopAllRoutines();
    shown_ = false;
    GetGameObject().SetActive(false);
}
