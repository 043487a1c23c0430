/*
 * Connects the show and hide buttons to the settings panel once, at Start, through handles, so a
 * press after the menu's end does nothing. InitButtons runs at Start and again before the panel
 * opens, so the switches reflect values changed elsewhere meanwhile.
 */
#include "game/screens/panels/config_menu.h"

namespace QuillonUtilities {

void ConfigMenu::Start() {
    engine::Handle<ConfigMenu> self(this);
    if (UGUIButton* show = showButton.Get()) {
        show->AddListener([self] {
            if (ConfigMenu* m = self.Get()) m->Show();
        });
    }
    for (const auto& hide : hideButtons) {
        if (UGUIButton* b = hide.Get()) {
            b->AddListener([self] {
                if (ConfigMenu* m = self.Get()) m->Hide();
            });
        }
    }
    InitButtons();
}

void ConfigMenu::InitButtons() {
    for (const auto& button : configButtons) {
        if (ConfigButton* b = button.Get()) b->Init();
    }
}

void ConfigMenu::Show() {
    InitButtons();
    if (Panel* panel = configPanel.Get()) panel->Activate();
}

void ConfigMenu::Hide() {
    if (Panel* panel = configPanel.Get()) panel->Deactivate();
}

}  // namespace QuillonUtilities
