#pragma once
// The game manager's way to the player's input: the drag controller on the same object.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/services/drag_controller.h"

class PlayerFacade : public engine::Component {
public:
    // The drag controller, taken when the facade wakes; none when the object has none.
    flow::IDragController* Controller() const;

    // Resets the drag controller for a new stage.
    void Init();
    void OnGameStart() {}
    void OnGameEnd() {}

protected:
    void Awake() override;

private:
    engine::Handle<engine::Component> controller_;
};
