#pragma once
// One row of the settings menu: a switch bound to one of the game configuration's values. Init
// shows the stored value and makes sure each change of the switch goes to the configuration
// exactly once, however often Init runs (the menu runs it at every opening).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/flow/game_config.h"
#include "game/screens/panels/toggle_switch.h"

namespace QuillonUtilities {

class ConfigButton : public engine::Component {
public:
    // Scene data.
    ConfigValueName valueName = ConfigValueName::UseVibration;
    engine::Handle<ToggleSwitch> toggleSwitch;

    void Init();

private:
    bool forwarding = false;
};

}  // namespace QuillonUtilities
