#pragma once
// A screen panel that follows the game state (the kit's animated panel with a type), kept by the
// panel switcher under its type. Activate shows it and Deactivate hides it; both first stop the
// panel's routines, so a routine that must outlive a panel switch runs on the game manager instead.
#include "game/services/game_state.h"
#include "game/screens/panel.h"

class GameStatePanel : public QuillonUtilities::Panel {
public:
    explicit GameStatePanel(PanelType type) : type_(type) {}

    PanelType Type() const { return type_; }
    // Activated and not deactivated since (its hide animation may still be running).
    bool IsShown() const { return shown_; }

    void Activate() override;
    void Deactivate() override;

private:
    PanelType type_;
    bool shown_ = false;
};
