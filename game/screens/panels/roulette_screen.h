#pragma once
// Builds the roulette panel (the two wheels, their buttons and the prize window) under the UI
// object, in the game's look; the slots come from content/settings/RuletSettings.json.
#include "engine/core/game_object.h"
#include "game/economy/roulette/rulet_panel.h"
#include "game/screens/ui_style.h"

RuletPanel& BuildRoulette(ui_style::UiBuilder& b, engine::GameObject& ui);
