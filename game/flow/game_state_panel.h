#pragma once
// A screen panel that follows the game state, kept by the panel switcher under its type.
// Activate shows it and Deactivate hides it; both first stop the panel's routines, so a routine
// that must outlive a panel switch runs on the game manager instead.
#include "engine/core/component.h"
#include "game/flow/game_state.h"

class GameStatePanel : public engine::Component {
public:
    explicit GameStatePanel(PanelType type) : type_(type) {}

    PanelType Type() const { return type_; }
    // Shown by Activate and not yet deactivated.
    bool IsShown() const { return shown_; }

    virtual void Activate();
    virtual void Deactivate();

private:
    PanelType type_;
    bool shown_ = false;
};
