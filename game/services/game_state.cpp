/*
 * Maps each enumerator of the two enums to its own name as fixed text, with switches that have no
 * default case so a compiler can warn when a new enumerator is left out.
 */
#include "game/services/game_state.h"

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Ready: return "Ready";
        case GameState::InGame: return "InGame";
        case GameState::GameOver: return "GameOver";
        case GameState::StageClear: return "StageClear";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

const char* ToString(PanelType type) {
    switch (type) {
        case PanelType::None: return "None";
        case PanelType::Title: return "Title";
        case PanelType::InGame: return "InGame";
        case PanelType::GameOver: return "GameOver";
        case PanelType::StageClear: return "StageClear";
        case PanelType::ChestSkinGet: return "ChestSkinGet";
    }
    return "Unknown";
}
