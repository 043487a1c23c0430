#pragma once
// The game's screens in the main scene: the title, in-game, game-over and stage-clear panels, the
// level progress gauge, the praise word, the coin labels with their flight, the settings menu and
// the translator, all in the look of ui_style.
#include "engine/core/component.h"
#include "game/flow/flow_services.h"

struct GameScreensOptions {
    // The game configuration's debug switch: the settings menu gains the testers' debug panel.
    bool debugPanel = false;
};

// Fills the flow's screen slots: the panels, the praise word and the roulette.
void UseGameScreens(FlowServices& services, GameScreensOptions options = {});
class RoulettePanelForScene;
// Builds everything under the main scene's UI object; returns the level progress gauge. The
// roulette slot (may be none) is pointed at the built roulette panel.
engine::Component* BuildGameScreens(engine::GameObject& ui, RoulettePanelForScene* roulette = nullptr, GameScreensOptions options = {});
