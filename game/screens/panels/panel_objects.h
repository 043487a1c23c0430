#pragma once
// A screen panel built in code: its own object stays active; its backdrop and content are what
// show and hide.
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/screens/ugui_image.h"
#include "game/screens/ui_style.h"

struct PanelObjects {
    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;
};

template <class P>
PanelObjects MakePanel(ui_style::UiBuilder& b, engine::GameObject& ui, const char* name, const engine::Color& backdrop, bool blocksTouches,
                       P*& panel) {
    PanelObjects o;
    o.root = &b.Fill(name, ui);
    engine::GameObject& back = b.Fill("Backdrop", *o.root);
    auto& image = back.AddComponent<engine::Image>();
    image.SetColor(backdrop);
    image.SetRaycastTarget(blocksTouches);
    auto& backdropPart = back.AddComponent<QuillonUtilities::UGUIImage>();
    o.content = &b.Fill("Content", *o.root);
    auto& group = o.content->AddComponent<engine::CanvasGroup>();
    panel = &o.root->AddComponent<P>();
    panel->Setup(&backdropPart, &group, false);
    return o;
}
