// The skin data manager over a save folder of its own: what a fresh install has, the stored keys
// and records, damaged or stale selections, the random locked skin, prices and coin purchases.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_data_service.h"
#include "game/persistence/encrypted_prefs.h"

namespace {

using Cordane::SkinDataManager;
using VedazEvarav::IOUtility::EncryptedPrefs;

// Ids run from 0 to count - 1, so a count of 4 gives skins 0 to 3. The first name differs by id,
// which lets a test tell which skin was picked; pin and hole names are shared.
SkinTable Table(SkinGroup group, int count) {
    SkinTable table;
    table.skinGroup = group;
    for (int id = 0; id < count; ++id) table.skinList.push_back({id, {"Model" + std::to_string(id), "Pin", "Hole"}, "", ""});
    return table;
}

// Each test gets its own folder, and NextRun stands for restarting the game over it. What a later
// run knows can therefore come only from what an earlier one wrote.
class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The captured log is shared by the whole process, so lines from earlier tests have to go
        // first.
        engine::Log::ClearCapture();
        folder = *engine::MakeTemporaryFolder("wattway-skins-");
        NextRun();
    }
    // Users go before what they use: the scene with its manager, then the installation that refers
    // to the store, then the store, and last the folder.
    void TearDown() override {
        scene.reset();
        installation.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    // A new run over the same save folder: the store read again, a new scene and manager.
    SkinDataManager& NextRun(int seed = 5) {
        // All three are released before anything new is made. Plain assignment would build the new
        // object first, so two stores and two installations would exist side by side for a moment.
        scene.reset();
        installation.reset();
        store.reset();
        store = std::make_unique<engine::PreferenceStore>(folder);
        installation = std::make_unique<engine::PreferenceStore::Installation>(*store);
        scene = std::make_unique<engine::Scene>(seed);
        scene->MakeActive();
        // The tables are scene data: set before the manager wakes, so it does not read the content's.
        engine::GameObject& holder = scene->CreateObject("SkinDataManager");
        holder.SetActive(false);
        manager = &holder.AddComponent<SkinDataManager>();
        // The tests rely on these sizes: plugs have locked ids 1 to 3, twelve backgrounds reach
        // past the end of the price list, and phone 9 does not exist.
        manager->skinTableList = {Table(SkinGroup::Plug, 4), Table(SkinGroup::Background, 12), Table(SkinGroup::Phone, 3)};
        holder.SetActive(true);
        return *manager;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::PreferenceStore::Installation> installation;
    std::unique_ptr<engine::Scene> scene;
    // Owned by the scene and replaced by NextRun, so references from an earlier run are dead after
    // that call.
    SkinDataManager* manager = nullptr;
};

TEST_F(SkinsTest, AFreshInstallHasSkinZeroOfEachGroupAndStoresNothing) {
    for (SkinGroup group : kAllSkinGroups) {
        SCOPED_TRACE(ToString(group));
        EXPECT_EQ(manager->CurrentSkin(group), (SkinData{group, 0, 0}));
        EXPECT_EQ(manager->GetCurrentSkinInfo(group)->id, 0);
        EXPECT_EQ(*manager->GetCurrentSkin(group), "Model0");
        EXPECT_TRUE(manager->IsUnlocked(group, 0));
        EXPECT_FALSE(manager->IsUnlocked(group, 1));
        EXPECT_EQ(manager->UnlockedIds(group), std::vector<int>{0});
    }
    // Both refused calls come before the store is inspected, so the empty store shows that neither
    // they nor the reads above wrote a default.
    EXPECT_FALSE(manager->Unlock(SkinGroup::Phone, 0)) << "skin 0 is unlocked already";
    EXPECT_FALSE(manager->UpdateCurrentSkin(SkinGroup::Plug, {SkinGroup::Plug, 0, 0}));
    EXPECT_TRUE(store->ToJson().empty()) << store->ToJson().dump();
}

TEST_F(SkinsTest, UnlocksAndSelectionsAreStoredUnderTheirKeysAndReadByTheNextRun) {
    std::vector<std::string> logged;
    manager->onUnlock = [&logged](const std::string& key) { logged.push_back(key); };
    // The middle number is the group's value, 1 for Background, and the last is the skin id. Saved
    // games hold these keys, so changing the format would lose the unlocks.
    EXPECT_EQ(SkinDataManager::GetSkinKey(SkinGroup::Background, 3), "SkinState_1_3");
    EXPECT_TRUE(manager->Unlock(SkinGroup::Background, 3));
    EXPECT_FALSE(manager->Unlock(SkinGroup::Background, 3));
    EXPECT_EQ(logged, std::vector<std::string>{"SkinState_1_3"}) << "the item logger hears each unlock once";
    EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool("SkinState_1_3", false));
    EXPECT_FALSE(store->IsDirty()) << "an unlock is written at once";

    EXPECT_TRUE(manager->UpdateCurrentSkin(SkinGroup::Background, {SkinGroup::Background, 3, 0}));
    // Compares the decrypted text exactly, so renaming a field or changing the layout fails here
    // even if the new code could read back its own records.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString("SkinData_Background", ""), R"({"colorId":0,"groupType":1,"skinId":3})");
    EXPECT_FALSE(manager->UpdateCurrentSkin(SkinGroup::Background, {SkinGroup::Background, 3, 0})) << "the same selection writes nothing";
    // Clears earlier lines so that the message found below must come from the phone call that
    // follows.
    engine::Log::ClearCapture();
    EXPECT_FALSE(manager->UpdateCurrentSkin(SkinGroup::Phone, {SkinGroup::Phone, 9, 0}));
    EXPECT_TRUE(engine::Log::Contains("there is no Phone skin 9"));

    SkinDataManager& next = NextRun();
    EXPECT_EQ(next.CurrentSkin(SkinGroup::Background).skinId, 3);
    EXPECT_EQ(next.CurrentSkin(SkinGroup::Plug).skinId, 0);
    EXPECT_EQ(next.UnlockedIds(SkinGroup::Background), (std::vector<int>{0, 3}));
}

TEST_F(SkinsTest, AStaleOrDamagedSelectionFallsBackToSkinZero) {
    // Each record is wrong in one way. The table ends at id 3, so 42 is stale. The second uses id
    // 1, which the plug table does have, so only its group number can give it away. The third is
    // valid JSON of the wrong shape, and group 7 lies outside 0 to 2.
    const struct {
        const char* label;
        const char* record;
    } cases[] = {
        {"an id the table no longer has", R"({"colorId":0,"groupType":0,"skinId":42})"},
        {"another group's record", R"({"colorId":0,"groupType":2,"skinId":1})"},
        {"not a record", R"([1,2,3])"},
        {"a group number out of range", R"({"colorId":0,"groupType":7,"skinId":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EncryptedPrefs::SaveEncryptedString("SkinData_Plug", c.record);
        // A valid record beside the damaged one: 2 is the last phone id, so a fallback that reset
        // every group would turn it into 0 and be noticed.
        EncryptedPrefs::SaveEncryptedObject("SkinData_Phone", SkinData{SkinGroup::Phone, 2, 0});
        engine::Log::ClearCapture();
        SkinDataManager& next = NextRun();
        EXPECT_EQ(next.CurrentSkin(SkinGroup::Plug), (SkinData{SkinGroup::Plug, 0, 0}));
        ASSERT_NE(next.GetCurrentSkinInfo(SkinGroup::Plug), nullptr) << "the stage keeps a plug model";
        EXPECT_FALSE(engine::Log::Captured().empty()) << "the fallback is logged";
        EXPECT_EQ(next.CurrentSkin(SkinGroup::Phone).skinId, 2) << "the other groups keep theirs";
    }
}

TEST_F(SkinsTest, TheLockedSkinIsNeverAnUnlockedOneAndNoneWhenAllAre) {
    // The seed goes to the scene, and the ids drawn over 40 seeds are collected. With an even
    // choice among three, missing one of them has a chance of about 3 x (2/3)^40, far below one in
    // a million, and the fixed seeds make the outcome repeatable.
    std::set<int> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        SkinDataManager& run = NextRun(seed);
        const SkinInfo* locked = run.GetLockedSkin(SkinGroup::Plug);
        ASSERT_NE(locked, nullptr);
        EXPECT_NE(locked->id, 0);
        seen.insert(locked->id);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << "every locked skin can come";
    // From here on, manager is the one from the last seeded run, which has nothing unlocked but
    // skin 0.
    manager->Unlock(SkinGroup::Plug, 2);
    for (int i = 0; i < 20; ++i) EXPECT_NE(manager->GetLockedSkin(SkinGroup::Plug)->id, 2);
    manager->Unlock(SkinGroup::Plug, 1);
    manager->Unlock(SkinGroup::Plug, 3);
    EXPECT_EQ(manager->GetLockedSkin(SkinGroup::Plug), nullptr);
}

TEST_F(SkinsTest, StepUpPricesFollowTheUnlockedCountAndStopAtTheLastEntry) {
    // The entry used is the unlocked count minus one: one unlocked costs 100, three cost 500 and
    // nine cost 6000. Counts of 10 to 12 stay at 6000 and do not read past the end.
    const int expected[] = {100, 200, 500, 1000, 2000, 3000, 4000, 5000, 6000, 6000, 6000, 6000};
    for (int unlocked = 1; unlocked <= 12; ++unlocked) {
        EXPECT_EQ(SkinDataManager::StepUpPrice(unlocked), expected[unlocked - 1]) << unlocked << " unlocked";
    }
    EXPECT_EQ(manager->GetRandomUnlockPrice(SkinGroup::Background, 1000), 1000) << "step-up off: the flat price";
    manager->IsStepupPrice = true;
    // Skin 0 counts as unlocked, so a fresh group is at the first step, 100. Unlocking skin 5
    // makes two and moves the price to 200, while the flat 1000 passed in is ignored.
    EXPECT_EQ(manager->GetRandomUnlockPrice(SkinGroup::Background, 1000), 100);
    manager->Unlock(SkinGroup::Background, 5);
    EXPECT_EQ(manager->GetRandomUnlockPrice(SkinGroup::Background, 1000), 200);
    // Id 5 comes round again and is refused, so the count ends at exactly twelve.
    for (int id = 1; id < 12; ++id) manager->Unlock(SkinGroup::Background, id);
    EXPECT_EQ(manager->GetRandomUnlockPrice(SkinGroup::Background, 1000), 6000) << "all twelve unlocked";
}

// Records what the save folder held when the coins were taken.
class FakeWallet final : public Cordane::ISkinWallet {
public:
    explicit FakeWallet(int coins, const engine::PreferenceStore& store) : coins_(coins), store_(store) {}
    int Coins() const override { return coins_; }
    // Takes the amount without looking at the balance, so a purchase that skipped its own check of
    // Coins() would show up as a changed total.
    bool Spend(int amount) override {
        // Sampled before the coins change: a store with nothing pending at this moment means the
        // unlock was written first. In the other order, a stop between the two steps could cost
        // the player coins and leave no skin.
        unlockOnDisk = !store_.IsDirty();
        coins_ -= amount;
        return true;
    }
    bool unlockOnDisk = false;

private:
    int coins_;
    // Only a reference, so a wallet must not be asked to spend after NextRun has replaced the
    // store.
    const engine::PreferenceStore& store_;
};

TEST_F(SkinsTest, ABoughtSkinIsWrittenBeforeTheCoinsAreTaken) {
    // One coin short of the price, which tests the limit itself. The balance must stay at 99, so a
    // refused purchase may not touch the wallet.
    FakeWallet poor(99, *store);
    EXPECT_FALSE(manager->BuyUnlock(SkinGroup::Plug, 2, 100, poor));
    EXPECT_FALSE(manager->IsUnlocked(SkinGroup::Plug, 2));
    EXPECT_EQ(poor.Coins(), 99);

    FakeWallet wallet(150, *store);
    EXPECT_TRUE(manager->BuyUnlock(SkinGroup::Plug, 2, 100, wallet));
    EXPECT_TRUE(wallet.unlockOnDisk);
    EXPECT_EQ(wallet.Coins(), 50);
    EXPECT_FALSE(manager->BuyUnlock(SkinGroup::Plug, 2, 10, wallet)) << "an unlocked skin is not sold twice";
    EXPECT_EQ(wallet.Coins(), 50);
    // Read through a new store and manager, so the answer comes from the folder and not from
    // memory.
    EXPECT_TRUE(NextRun().IsUnlocked(SkinGroup::Plug, 2));
}

}  // namespace

// The flow's question (is the gauge worth showing): a group has a locked skin until its last one
// is unlocked; an unknown group has none.
TEST_F(SkinsTest, TheFlowSeesALockedSkinUntilTheGroupsLastIsUnlocked) {
    // Is handed no manager, yet its answers have to follow the unlocks made through the fixture's
    // one.
    SkinDataService service;
    EXPECT_TRUE(service.HasLockedSkin(0));
    // The plug table holds ids 0 to 3 and 0 is unlocked from the start, so these three are all
    // that is left. Group 1 still has locked skins afterwards, which shows that groups are judged
    // separately.
    for (int id = 1; id < 4; ++id) manager->Unlock(SkinGroup::Plug, id);
    EXPECT_FALSE(service.HasLockedSkin(0));
    EXPECT_TRUE(service.HasLockedSkin(1));
    EXPECT_FALSE(service.HasLockedSkin(7));
}
