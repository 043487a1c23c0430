#pragma once
// The skin data manager as the game flow and the stage reach it: the flow's skin slot, the current
// templates the stage generator puts on new stages, and the state section "skins".
#include <string>

#include "game/economy/skin_group.h"
#include "game/services/skin_data.h"

namespace engine {
class StateReport;
}

class SkinDataService final : public flow::ISkinData {
public:
    std::vector<std::string> CurrentPlugSkinTemplates() const override;
    void SetSkinViwerTypeId(int id) override;
    void SetIsStepupPrice(bool stepUp) override;
    // Counted from the table and the stored unlocks (no random draw).
    bool HasLockedSkin(int group) const override;
};

// Model 0 of the group's current skin; empty when there is none (no active scene or no table).
std::string CurrentSkinTemplate(SkinGroup group);

// "skins": for each group, the current skin's id and the ids unlocked, e.g.
// {"Plug": {"current": 2, "unlocked": [0, 2]}, ...}; null while no manager exists.
void AddSkinStateSection(engine::StateReport& report);
