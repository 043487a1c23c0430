#pragma once
// The testers' panel: the stage pattern, a level to jump to and a switch for adverts. Opening it
// shows the current level, pattern and advert switch; closing it applies the chosen pattern,
// switches adverts, and restarts the game at the level entered (or at the current level when the
// text is no whole number from 1 to the last level; that is logged). It is built only when the
// game configuration's debug switch is on, so players never reach the advert switch.
#include <optional>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/check_box.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/text_field.h"
#include "game/screens/panel.h"
#include "game/screens/ugui_button.h"

class DebugPanel : public QuillonUtilities::Panel {
public:
    // Scene data.
    engine::Handle<QuillonUtilities::UGUIButton> showButton, hideButton;
    engine::Handle<engine::DropDown> stagePatternDropDown;
    engine::Handle<engine::TextField> stageLevelInput;
    engine::Handle<engine::CheckBox> noAds;

    void Activate() override;
    void Deactivate() override;

    // A level typed by hand: digits only, 1 to the last level; none otherwise.
    static std::optional<int> ParseLevel(std::string_view text);

protected:
    void Start() override;
};
