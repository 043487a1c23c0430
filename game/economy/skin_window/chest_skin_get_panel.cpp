/*
 * Opens the phone-skin window between stages and holds the calling routine until that window is
 * gone, then hides this panel.
 */
#include "game/economy/skin_window/chest_skin_get_panel.h"

#include <memory>

#include "game/flow/my_game_manager.h"
#include "game/flow/ui_manager.h"

engine::Routine ChestSkinGetPanel::SuggestGetSkin() {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    if (UIManager* ui = manager ? manager->GetUIManager() : nullptr) ui->showPhoneSkinWindowEvent.Raise();
    PhoneSkinGetWindow* window = phoneSkinGetWindow.Get();
    if (window) window->Show();
    if (window && window->IsOpen()) {
        auto closed = std::make_shared<bool>(false);
        QuillonUtilities::ScopedListener listening = window->OnClose.Listen([closed] { *closed = true; });
        engine::Handle<PhoneSkinGetWindow> w(window);
        // Checking the window as well as the flag ends the wait even if the window is destroyed or
        // hidden without raising OnClose.
        engine::Until done{[closed, w] { return *closed || !w || !w->IsOpen(); }};
        co_await done;
    } else if (manager) {
        manager->skinInfoInGetStage.reset();
    }
    Deactivate();
}
