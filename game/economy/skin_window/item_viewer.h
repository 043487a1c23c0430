#pragma once
// The skin window, opened from the title's skin button: the stage stays in view above it (its
// backdrop takes every touch, so the stage and the title's start take none), the
// game's own screens are hidden while it is open, and closing it applies the choices and shows the
// skin button's mark again (its condition decides). Its pages are made at the first opening; every
// opening starts on the first tab.
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/skin_window/item_group_controller.h"
#include "game/screens/notiifcation_mark.h"
#include "game/screens/panel.h"
#include "game/screens/ugui_button.h"

class ItemViewer : public QuillonUtilities::Panel {
public:
    // Scene data.
    engine::Handle<ItemGroupController> groupController;
    std::vector<engine::Handle<QuillonUtilities::UGUIButton>> transButtons;
    std::vector<engine::Handle<Cordane::NotiifcationMark>> marks;
    engine::Handle<QuillonUtilities::UGUIButton> exitButton;
    // The game's screens, hidden (and deaf to touches) while the window is open.
    std::vector<engine::Handle<engine::CanvasGroup>> mainCanvas;

    engine::Handle<QuillonUtilities::UGUIButton> transButton;
    engine::Handle<Cordane::NotiifcationMark> mark;
    bool isFirstShow = true;

    void Activate() override;
    void Deactivate() override;
    void Exit() { Deactivate(); }
    bool IsOpen() const { return open; }

protected:
    void Start() override;

private:
    void AfterFetch();
    bool bound = false;
    bool open = false;
    std::vector<float> hiddenAlphas;
};
