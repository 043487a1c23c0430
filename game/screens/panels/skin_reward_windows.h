#pragma once
// Builds the free-skin window and the phone-skin window (hidden) under a parent, in the game's look.
#include "engine/core/game_object.h"
#include "game/economy/skin_window/get_skin_window.h"
#include "game/economy/skin_window/phone_skin_get_window.h"
#include "game/screens/ui_style.h"

GetSkinWindow& BuildGetSkinWindow(ui_style::UiBuilder& b, engine::GameObject& parent);
PhoneSkinGetWindow& BuildPhoneSkinGetWindow(ui_style::UiBuilder& b, engine::GameObject& parent);
