/*
 * Shows and hides screen panels through a map that holds one panel per type, found under this
 * object. AddPanel shows a panel and records its type, HideAll takes down what was recorded, and
 * SwitchPanel does the second and then the first. A type without a panel is passed over and not
 * recorded.
 */
#include "game/flow/panel_switcher.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

void PanelSwitcher::CollectPanels() {
    panelDic_.clear();
    for (GameStatePanel* panel : GetGameObject().GetComponentsInChildren<GameStatePanel>(true)) {
        // The first panel found for a type keeps the entry; a later one is only logged.
        auto [it, added] = panelDic_.try_emplace(panel->Type(), panel);
        if (!added && it->second.Get() != panel) {
            engine::Log::Error(std::string("two panels of type ") + ToString(panel->Type()) + " under " +
                               GetGameObject().Name() + "; \"" + panel->GetGameObject().Name() + "\" is not used");
        }
    }
}

void PanelSwitcher::SwitchPanel(PanelType type) {
    HideAll();
    AddPanel(type);
}

void PanelSwitcher::AddPanel(PanelType type) {
    if (GameStatePanel* panel = GetPanel(type)) {
        panel->Activate();
        currentViewPanelTypeList_.push_back(type);
    }
}

void PanelSwitcher::HidePanel(PanelType type) {
    // The type stays in the shown list, so the next HideAll deactivates the panel once more.
    if (GameStatePanel* panel = GetPanel(type)) panel->Deactivate();
}

void PanelSwitcher::HideAll() {
    if (currentViewPanelTypeList_.empty()) return;
    // Copied: a panel's Deactivate may switch panels.
    const std::vector<PanelType> shown = std::move(currentViewPanelTypeList_);
    // A moved-from vector has no guaranteed content. Emptying it before the loop lets panels shown
    // by a Deactivate be recorded in a fresh list.
    currentViewPanelTypeList_.clear();
    for (PanelType type : shown) HidePanel(type);
}

GameStatePanel* PanelSwitcher::GetPanel(PanelType type) const {
    auto it = panelDic_.find(type);
    return it == panelDic_.end() ? nullptr : it->second.Get();
}
