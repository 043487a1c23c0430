/*
 * Updates the flag before the base call, so IsShown is already right while that call runs.
 */
#include "game/flow/game_state_panel.h"

void GameStatePanel::Activate() {
    shown_ = true;
    Panel::Activate();
}

void GameStatePanel::Deactivate() {
    shown_ = false;
    Panel::Deactivate();
}
