#pragma once
// The skin data manager: the skins of each group (the content's skin tables), which are unlocked
// and which one of each group is in use, a random locked skin for rewards, the price of a random
// unlock, and the two remote settings of the skin economy. A scene singleton.
//
// Stored, enciphered (EncryptedPrefs):
//   "SkinState_<group number>_<id>"  true once the skin is unlocked (never locked again); skin 0
//                                    of each group is unlocked without a stored value
//   "SkinData_<group name>"          the SkinData record of the group's selection, written when
//                                    it changes; none means skin 0
//
//   Cordane::SkinDataManager& skins = *Cordane::SkinDataManager::Instance();
//   if (skins.Unlock(SkinGroup::Background, 3)) skins.UpdateCurrentSkin(SkinGroup::Background, {SkinGroup::Background, 3, 0});
//
// Main thread only.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/skin_data.h"
#include "game/economy/skin_table.h"
#include "game/kit/cordane_singleton.h"

namespace Cordane {

// What a coin purchase of a skin needs of the player's coins; the coin side of the user data
// implements it.
class ISkinWallet {
public:
    virtual ~ISkinWallet() = default;
    virtual int Coins() const = 0;
    // Takes `amount` coins and stores the new count; false when there are not enough.
    virtual bool Spend(int amount) = 0;
};

class SkinDataManager : public SingletonComponent<SkinDataManager> {
public:
    static constexpr std::string_view kTypeName = "SkinDataManager";
    // Random-unlock prices with step-up on, by the number of the group's unlocked skins minus 1 (the
    // free skin 0 counts); past the end the last price holds.
    static constexpr std::array<int, 9> kStepUpPrices{100, 200, 500, 1000, 2000, 3000, 4000, 5000, 6000};
    static constexpr std::array<std::string_view, 3> DefaultUnlockSkinKeys{"SkinState_0_0", "SkinState_1_0", "SkinState_2_0"};

    // Scene data: one table per group. Empty when the manager wakes: the content's tables.
    std::vector<SkinTable> skinTableList;
    std::optional<std::map<SkinGroup, SkinData>> CurrentSkinDict;
    // Remote "skinview_type_id": the icon style of locked skins in the skin window.
    int SkinViwerTypeId = 0;
    // Remote "is_stepup_skinprice": random unlocks get dearer.
    bool IsStepupPrice = false;
    // Told the key of each new unlock (the in-game item logger, item type "skin").
    std::function<void(const std::string& key)> onUnlock;

    // Reads the selections once. A stored id its table does not have gives skin 0 (logged).
    void Load();

    const SkinTable* GetTable(SkinGroup group);
    const SkinInfo* GetInfo(SkinGroup group, int skinId);
    // The current selection's record and skin; none only for a group without a table.
    SkinData CurrentSkin(SkinGroup group);
    const SkinInfo* GetCurrentSkinInfo(SkinGroup group);
    const std::string* GetCurrentSkin(SkinGroup group);
    // False when `newData` is the current selection already (nothing written) or names a skin its
    // group's table does not have (logged); else makes it current and stores it.
    bool UpdateCurrentSkin(SkinGroup group, const SkinData& newData);

    static std::string GetSkinKey(SkinGroup group, int id);
    static bool IsDefaultUnlock(std::string_view key);
    bool IsUnlocked(std::string_view key) const;
    bool IsUnlocked(SkinGroup group, int id) const { return IsUnlocked(GetSkinKey(group, id)); }
    // False when already unlocked; else stores the unlock, written to disk at once.
    bool Unlock(const std::string& key);
    bool Unlock(SkinGroup group, int id) { return Unlock(GetSkinKey(group, id)); }
    // A locked skin of the group (from a random start, the first locked one in list order,
    // wrapping); none when all are unlocked.
    const SkinInfo* GetLockedSkin(SkinGroup group);

    int UnlockedCount(SkinGroup group);
    std::vector<int> UnlockedIds(SkinGroup group);
    // The price of the next random unlock in the group: `skinPrice` without step-up, else the
    // step-up table's entry.
    int GetRandomUnlockPrice(SkinGroup group, int skinPrice);
    static int StepUpPrice(int unlockedCount);
    // Unlocks a skin for `price` coins: the unlock is stored and written before the coins are
    // taken, so a crash between the two can cost the coins' spend but never the skin. False (and
    // nothing changed) when it is unlocked already or the coins do not reach.
    bool BuyUnlock(SkinGroup group, int id, int price, ISkinWallet& wallet);

protected:
    void OnSingletonAwake() override;

private:
    SkinData FirstSkinOf(SkinGroup group) const { return SkinData{group, 0, 0}; }
};

}  // namespace Cordane
