#pragma once
// Keeps the screen panels by type and switches between them. SwitchPanel hides only the panels it
// showed since the last HideAll, so a panel that another component activated directly stays up
// until it deactivates itself.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/services/game_state.h"
#include "game/flow/game_state_panel.h"

class PanelSwitcher : public engine::Component {
public:
    void SwitchPanel(PanelType type);
    void AddPanel(PanelType type);
    void HidePanel(PanelType type);
    void HideAll();
    // None when the scene has no panel of that type.
    GameStatePanel* GetPanel(PanelType type) const;

    // The panels shown by AddPanel since the last HideAll, in the order shown.
    const std::vector<PanelType>& CurrentViewPanelTypes() const { return currentViewPanelTypeList_; }
    // Finds the panels under this object again (done once when the switcher wakes).
    void CollectPanels();

protected:
    void Awake() override { CollectPanels(); }

private:
    std::map<PanelType, engine::Handle<GameStatePanel>> panelDic_;
    std::vector<PanelType> currentViewPanelTypeList_;
};
