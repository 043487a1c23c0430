#pragma once
// The settings menu: a show button opens the settings panel with every switch showing the stored
// value; each hide button closes it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/screens/panel.h"
#include "game/screens/panels/config_button.h"
#include "game/screens/ugui_button.h"

namespace QuillonUtilities {

class ConfigMenu : public engine::Component {
public:
    // Scene data.
    engine::Handle<UGUIButton> showButton;
    std::vector<engine::Handle<UGUIButton>> hideButtons;
    engine::Handle<Panel> configPanel;
    std::vector<engine::Handle<ConfigButton>> configButtons;

    void Show();
    void Hide();

protected:
    void Start() override;

private:
    void InitButtons();
};

}  // namespace QuillonUtilities
