/*
 * Passes skin requests from the game flow and the stage on to the SkinDataManager singleton, which
 * is looked up anew on each call. Without a manager, queries answer empty or false and the setters
 * drop their value, so settings must arrive once the manager exists.
 */
#include "game/economy/skin_data_service.h"

#include <nlohmann/json.hpp>

#include "engine/platform/state_report.h"
#include "game/economy/skin_data_manager.h"

using Cordane::SkinDataManager;

std::vector<std::string> SkinDataService::CurrentPlugSkinTemplates() const {
    SkinDataManager* skins = SkinDataManager::Instance();
    const SkinInfo* info = skins ? skins->GetCurrentSkinInfo(SkinGroup::Plug) : nullptr;
    return info ? info->skins : std::vector<std::string>{};
}

void SkinDataService::SetSkinViwerTypeId(int id) {
    if (SkinDataManager* skins = SkinDataManager::Instance()) skins->SkinViwerTypeId = id;
}

void SkinDataService::SetIsStepupPrice(bool stepUp) {
    if (SkinDataManager* skins = SkinDataManager::Instance()) skins->IsStepupPrice = stepUp;
}

bool SkinDataService::HasLockedSkin(int group) const {
    SkinDataManager* skins = SkinDataManager::Instance();
    // The range check must precede the cast and has to follow SkinGroup if groups are added.
    if (!skins || group < 0 || group > 2) return false;
    const auto g = static_cast<SkinGroup>(group);
    const SkinTable* table = skins->GetTable(g);
    // UnlockedCount walks the table's own skins, so stored unlocks of ids no longer in the table
    // do not distort the comparison.
    return table && skins->UnlockedCount(g) < table->SkinCount();
}

std::string CurrentSkinTemplate(SkinGroup group) {
    SkinDataManager* skins = SkinDataManager::Instance();
    const std::string* model = skins ? skins->GetCurrentSkin(group) : nullptr;
    return model ? *model : std::string();
}

void AddSkinStateSection(engine::StateReport& report) {
    // The lambda captures nothing and finds the manager when it runs, so it holds no pointer into
    // a scene.
    report.AddSection("skins", []() -> nlohmann::json {
        if (!SkinDataManager::HasInstance()) return nullptr;
        SkinDataManager& skins = *SkinDataManager::Instance();
        nlohmann::json section = nlohmann::json::object();
        for (SkinGroup group : kAllSkinGroups) {
            // Skipped because CurrentSkin would otherwise report skin 0 for a group that has no
            // table.
            if (!skins.GetTable(group)) continue;
            section[std::string(ToString(group))] = {{"current", skins.CurrentSkin(group).skinId}, {"unlocked", skins.UnlockedIds(group)}};
        }
        return section;
    });
}
