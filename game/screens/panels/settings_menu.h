#pragma once
// The settings menu in the main scene: the gear button on the title, the settings panel with the
// sound and vibration switches, and (only with the game configuration's debug switch on) the
// testers' debug panel, reached from the settings panel.
#include "engine/core/game_object.h"
#include "game/screens/ui_style.h"

void BuildSettingsMenu(ui_style::UiBuilder& b, engine::GameObject& ui, engine::GameObject& titleContent, bool withDebugPanel);
