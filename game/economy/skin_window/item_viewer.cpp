/*
 * Opens and closes the skin window and gives the main screens their opacity back on closing. Start
 * connects the exit button and waits for the fetch to end; AfterFetch then picks the opening
 * button and its mark by SkinButtonType. Activate and Deactivate work as a pair around the open
 * flag and share hiddenAlphas.
 */
#include "game/economy/skin_window/item_viewer.h"

#include "engine/core/game_object.h"
#include "game/flow/my_game_manager.h"

void ItemViewer::Start() {
    if (bound) return;
    bound = true;
    engine::Handle<ItemViewer> self(this);
    if (auto* exit = exitButton.Get()) exit->AddListener([self] {
        if (self) self->Exit();
    });
    if (MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr) {
        manager->EndFetchEvent().Add([self] {
            if (self) self->AfterFetch();
        });
    }
}

void ItemViewer::AfterFetch() {
    MyGameManager* manager = MyGameManager::Instance();
    const int type = manager ? manager->SkinButtonType : 0;
    if (type < 0 || type >= static_cast<int>(transButtons.size())) return;  // the title logs it
    transButton = transButtons[static_cast<std::size_t>(type)];
    // The list of marks may be shorter than the list of buttons; mark then keeps the value it had.
    if (type < static_cast<int>(marks.size())) mark = marks[static_cast<std::size_t>(type)];
    engine::Handle<ItemViewer> self(this);
    if (auto* button = transButton.Get()) button->AddListener([self] {
        if (self && !self->IsOpen()) self->Activate();
    });
}

void ItemViewer::Activate() {
    // A second pass while open would record the alphas already set to 0, and closing would then
    // leave the screens invisible.
    if (open) return;
    open = true;
    QuillonUtilities::Panel::Activate();
    ItemGroupController* controller = groupController.Get();
    if (controller && isFirstShow) controller->Prepare();
    isFirstShow = false;
    if (controller) controller->Activate();
    hiddenAlphas.clear();
    for (const auto& g : mainCanvas) {
        engine::CanvasGroup* group = g.Get();
        // A missing group still takes a slot, so that index i matches mainCanvas[i] when the
        // alphas are restored.
        hiddenAlphas.push_back(group ? group->Alpha() : 1.0f);
        if (!group) continue;
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
}

void ItemViewer::Deactivate() {
    // With the window not open there are no alphas to restore and no mark to bring back, so just
    // the panel itself is closed.
    if (!open) {
        QuillonUtilities::Panel::Deactivate();
        return;
    }
    if (ItemGroupController* controller = groupController.Get()) controller->Deactivate();
    open = false;
    QuillonUtilities::Panel::Deactivate();
    for (std::size_t i = 0; i < mainCanvas.size() && i < hiddenAlphas.size(); ++i) {
        if (engine::CanvasGroup* group = mainCanvas[i].Get()) {
            group->SetAlpha(hiddenAlphas[i]);
            group->SetBlocksRaycasts(true);
        }
    }
    hiddenAlphas.clear();
    if (Cordane::NotiifcationMark* m = mark.Get()) m->Show();
}
