#pragma once
// Builds the skin window (tabs, the pages of plug, background and phone skins, the random unlock
// and the add-coin button) under the UI object, opened by the title's skin buttons.
#include <vector>

#include "engine/core/game_object.h"
#include "game/economy/current_coin_text.h"
#include "game/economy/skin_window/item_viewer.h"
#include "game/screens/panels/title_panel.h"
#include "game/screens/ui_style.h"

struct SkinWindowParts {
    ItemViewer* viewer = nullptr;
    CurrentCoinText* coinLabel = nullptr;
};

// `hidden` are the game's screens hidden while the window is open.
SkinWindowParts BuildSkinWindow(ui_style::UiBuilder& b, engine::GameObject& ui, TitlePanel& title,
                                const std::vector<engine::CanvasGroup*>& hidden);
