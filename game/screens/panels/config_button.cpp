#include "game/screens/panels/config_button.h"

namespace QuillonUtilities {

void ConfigButton::Init() {
    ToggleSwitch* toggle = toggleSwitch.Get();
    if (!toggle) return;
    // The stored value first, before listening: showing it is no change of the player's.
    toggle->SetIsOn(GameConfig::Instance().GetValue(valueName));
    if (forwarding) return;
    forwarding = true;
    const ConfigValueName name = valueName;
    toggle->OnValueChanged.Add(*this, [name](bool value) { GameConfig::Instance().OnChangeValue(name, value); });
}

}  // namespace QuillonUtilities
