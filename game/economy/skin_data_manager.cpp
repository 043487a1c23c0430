/*
 * Keeps which skins are unlocked and which one each group uses, backed by the encrypted prefs. On
 * waking it makes sure there are tables, then Load reads the selections once into CurrentSkinDict.
 * Later reads use that map, and UpdateCurrentSkin changes map and store together. Unlock flags are
 * not cached: IsUnlocked asks the store each time. Unlocking and selecting are separate steps, so
 * a caller that wants both makes both calls.
 */
#include "game/economy/skin_data_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "game/persistence/encrypted_prefs.h"

namespace Cordane {

using VedazEvarav::IOUtility::EncryptedPrefs;

namespace {

std::string SelectionKey(SkinGroup group) { return "SkinData_" + std::string(ToString(group)); }

}  // namespace

void SkinDataManager::OnSingletonAwake() {
    // Tables set in the scene take precedence over the content file. They must be in place before
    // Load, which walks them to know which selections to read.
    if (skinTableList.empty()) {
        SkinTablesLoad load = LoadSkinTables();
        for (const std::string& error : load.errors) engine::Log::Error(error);
        skinTableList = std::move(load.tables);
    }
    Load();
}

void SkinDataManager::Load() {
    // The optional marks whether loading has happened, so repeated calls from the accessors do not
    // overwrite selections changed since.
    if (CurrentSkinDict) return;
    CurrentSkinDict.emplace();
    for (const SkinTable& table : skinTableList) {
        SkinData data = EncryptedPrefs::LoadEncryptedObject<SkinData>(SelectionKey(table.skinGroup)).value_or(FirstSkinOf(table.skinGroup));
        if (data.groupType != table.skinGroup) {
            engine::Log::Warning("SkinDataManager: " + SelectionKey(table.skinGroup) + " holds a record of another group; skin 0 is used");
            data = FirstSkinOf(table.skinGroup);
        }
        if (!table.GetInfo(data.skinId)) {
            // Stages must never lose their plug or floor model to an id a later build dropped.
            engine::Log::Warning("SkinDataManager: the stored " + std::string(ToString(table.skinGroup)) + " skin " +
                                 std::to_string(data.skinId) + " is not in its table; skin 0 is used");
            // Only the map gets the replacement; the stored record is left as it is.
            data = FirstSkinOf(table.skinGroup);
        }
        (*CurrentSkinDict)[data.groupType] = data;
    }
}

const SkinTable* SkinDataManager::GetTable(SkinGroup group) {
    for (const SkinTable& table : skinTableList) {
        if (table.skinGroup == group) return &table;
    }
    return nullptr;
}

const SkinInfo* SkinDataManager::GetInfo(SkinGroup group, int skinId) {
    const SkinTable* table = GetTable(group);
    return table ? table->GetInfo(skinId) : nullptr;
}

SkinData SkinDataManager::CurrentSkin(SkinGroup group) {
    Load();
    auto it = CurrentSkinDict->find(group);
    // A group without a table still yields a skin 0 record, but looking up its info then gives
    // null.
    return it == CurrentSkinDict->end() ? FirstSkinOf(group) : it->second;
}

const SkinInfo* SkinDataManager::GetCurrentSkinInfo(SkinGroup group) { return GetInfo(group, CurrentSkin(group).skinId); }

const std::string* SkinDataManager::GetCurrentSkin(SkinGroup group) {
    const SkinTable* table = GetTable(group);
    return table ? table->GetSkin(CurrentSkin(group).skinId, 0) : nullptr;
}

bool SkinDataManager::UpdateCurrentSkin(SkinGroup group, const SkinData& newData) {
    Load();
    // Compared first, so choosing the current skin again costs no write to the store.
    if (CurrentSkin(group) == newData) return false;
    if (!GetInfo(newData.groupType, newData.skinId)) {
        engine::Log::Error("SkinDataManager: there is no " + std::string(ToString(newData.groupType)) + " skin " +
                           std::to_string(newData.skinId) + " to select");
        return false;
    }
    (*CurrentSkinDict)[group] = newData;
    // The map is keyed by group and the store by newData.groupType, so callers must pass the same
    // group in both.
    EncryptedPrefs::SaveEncryptedObject(SelectionKey(newData.groupType), newData);
    return true;
}

std::string SkinDataManager::GetSkinKey(SkinGroup group, int id) {
    // Background skin 3 gives "SkinState_1_3". The group's number is part of the key, so
    // renumbering SkinGroup would detach stored unlocks.
    return "SkinState_" + std::to_string(static_cast<int>(group)) + "_" + std::to_string(id);
}

bool SkinDataManager::IsDefaultUnlock(std::string_view key) {
    return std::find(DefaultUnlockSkinKeys.begin(), DefaultUnlockSkinKeys.end(), key) != DefaultUnlockSkinKeys.end();
}

bool SkinDataManager::IsUnlocked(std::string_view key) const { return EncryptedPrefs::LoadEncryptedBool(key, IsDefaultUnlock(key)); }

bool SkinDataManager::Unlock(const std::string& key) {
    if (IsUnlocked(key)) return false;
    EncryptedPrefs::SaveEncryptedBool(key, true);
    // Called after the flag is saved, and not again for a key that is already unlocked, because of
    // the early return above.
    if (onUnlock) onUnlock(key);
    return true;
}

const SkinInfo* SkinDataManager::GetLockedSkin(SkinGroup group) {
    const SkinTable* table = GetTable(group);
    if (!table || table->skinList.empty()) return nullptr;
    const int n = table->SkinCount();
    // The random start is followed by a wrapping walk: with 4 skins and start 2 the order is 2, 3,
    // 0, 1. The draw is not even among locked skins: if only 2 and 3 are locked, starts 0, 1 and 2
    // all give skin 2. The empty table is turned away earlier, which also keeps the modulo from
    // dividing by zero.
    const int start = GetScene().Random().Range(0, n);
    for (int step = 0; step < n; ++step) {
        const SkinInfo& info = table->skinList[static_cast<std::size_t>((start + step) % n)];
        if (!IsUnlocked(group, info.id)) return &info;
    }
    return nullptr;
}

std::vector<int> SkinDataManager::UnlockedIds(SkinGroup group) {
    std::vector<int> ids;
    if (const SkinTable* table = GetTable(group)) {
        for (const SkinInfo& info : table->skinList) {
            if (IsUnlocked(group, info.id)) ids.push_back(info.id);
        }
    }
    return ids;
}

int SkinDataManager::UnlockedCount(SkinGroup group) { return static_cast<int>(UnlockedIds(group).size()); }

int SkinDataManager::StepUpPrice(int unlockedCount) {
    // One unlocked skin gives index 0 and price 100, three give 500, and twelve are held at the
    // last entry, 6000. Zero unlocked also gives 100.
    const int index = std::clamp(unlockedCount - 1, 0, static_cast<int>(kStepUpPrices.size()) - 1);
    return kStepUpPrices[static_cast<std::size_t>(index)];
}

int SkinDataManager::GetRandomUnlockPrice(SkinGroup group, int skinPrice) {
    return IsStepupPrice ? StepUpPrice(UnlockedCount(group)) : skinPrice;
}

bool SkinDataManager::BuyUnlock(SkinGroup group, int id, int price, ISkinWallet& wallet) {
    // Both checks come before any change, so a refusal leaves skin and coins untouched.
    if (IsUnlocked(group, id) || wallet.Coins() < price) return false;
    Unlock(group, id);
    // If the wallet refuses after all, the skin stays unlocked and the purchase still counts as
    // done.
    if (!wallet.Spend(price)) engine::Log::Warning("SkinDataManager: the coins for " + GetSkinKey(group, id) + " could not be taken");
    return true;
}

}  // namespace Cordane
