#pragma once
// Between two stages of a level: a skin treasure box revealed a phone skin, so the phone-skin
// window opens over a backdrop; the game goes on once it has closed.
#include "engine/core/handle.h"
#include "game/economy/skin_window/phone_skin_get_window.h"
#include "game/flow/game_state_panel.h"
#include "game/services/screens.h"

class ChestSkinGetPanel final : public GameStatePanel, public flow::IChestSkinPanel {
public:
    ChestSkinGetPanel() : GameStatePanel(PanelType::ChestSkinGet) {}

    engine::Handle<PhoneSkinGetWindow> phoneSkinGetWindow;

    // Ends when the phone-skin window has closed (at once without a pending skin).
    engine::Routine SuggestGetSkin() override;
};
