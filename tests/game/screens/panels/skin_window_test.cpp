// The skin window from the title's skin button, and the reward windows of the stage-clear screen,
// played through the real panels over the content's skin tables.
#include <gtest/gtest.h>

#include <set>

#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_window/chest_skin_get_panel.h"
#include "game/economy/skin_window/get_skin_window.h"
#include "game/economy/skin_window/item_viewer.h"
#include "tests/game/screens/panels/screens_fixture.h"

namespace {

// Opens the skin window as a player would and gives the tests short ways to its viewer, current
// page and icons. The accessors look things up on each call, so they follow the scene through a
// new boot.
class SkinWindow : public ScreensFixture {
protected:
    // The title of level 5, its skin button in, and the window opened by it.
    void Open(int coins) {
        // Stored before the boot, so the title and the window start out with this balance.
        store.SetInt("CoinNum", coins);
        BootScreens(5);
        // Gives the skin button time to slide in before it is looked up and pressed.
        Frames(60);
        ASSERT_TRUE(Title().TransSkinViewerButton());
        Press(Title().TransSkinViewerButton());
        ASSERT_TRUE(Viewer().IsOpen());
    }
    ItemViewer& Viewer() const { return *scene->FindObjectOfType<ItemViewer>(true); }
    ItemGroupController& Controller() const { return *Viewer().groupController; }
    // The cast to a reference throws if the current page is of another type, so a test cannot go
    // on with the wrong page.
    ItemGroup& Page() const { return dynamic_cast<ItemGroup&>(*Controller().CurrentPage()); }
    Cordane::SkinDataManager& Skins() const { return *Cordane::SkinDataManager::Instance(); }
    // Waits only 2 frames, against the 20 of Press, so that a test can watch the flashing from
    // near its start.
    void PressKit(Cordane::ButtonParts& button) {
        button.OnClick();
        Frames(2);
    }
    // Searches the current page only and returns null for an id that page does not hold.
    ItemIcon* IconOf(int id) const {
        for (const auto& icon : Page().iconList) {
            if (icon->MyId() == id) return icon.Get();
        }
        return nullptr;
    }
};

}  // namespace

// 1200 coins, price 1000: one random unlock flashes over locked icons only, lands on a locked one,
// unlocks and selects it; 200 coins are left, the unlock button greys and the add-coin button
// draws the eye.
TEST_F(SkinWindow, ARandomUnlockSpendsThePriceLandsOnALockedSkinAndGreysTheButton) {
    Open(1200);
    EXPECT_TRUE(Controller().randomUnlockButton->IsAppealing());
    // Collected before the press, because the won skin is no longer locked afterwards and could
    // not be checked against the page.
    std::set<int> locked;
    for (ItemIcon* icon : Page().LockedIcons()) locked.insert(icon->MyId());
    ASSERT_FALSE(locked.empty());
    PressKit(*Controller().randomUnlockButton);
    EXPECT_TRUE(Controller().guardImage->ActiveSelf());
    std::set<int> flashed;
    // Samples the selected icon on every frame until the flashing ends. The limit of 400 frames
    // keeps a flash that never stops from hanging the test.
    for (int f = 0; f < 400 && Page().IsFlashing(); ++f) {
        for (const auto& icon : Page().iconList) {
            if (icon->IsSelected()) flashed.insert(icon->MyId());
        }
        Frames(1);
    }
    for (int id : flashed) EXPECT_TRUE(locked.count(id)) << "flashed an owned skin " << id;
    ItemIcon* won = Page().currentIcon.Get();
    ASSERT_TRUE(won);
    EXPECT_TRUE(locked.count(won->MyId()));
    EXPECT_TRUE(won->IsUnlocked);
    EXPECT_TRUE(Skins().IsUnlocked(SkinGroup::Plug, won->MyId()));
    // The guard was up during the flashing and must be gone once the skin is won, or the window
    // would stay blocked.
    EXPECT_FALSE(Controller().guardImage->ActiveSelf());
    EXPECT_EQ(Coins(), 200);
    EXPECT_TRUE(Controller().randomUnlockButton->IsIgnored());
    EXPECT_FALSE(Controller().randomUnlockButton->IsAppealing());
    EXPECT_TRUE(Controller().addCoinButton->IsAppealing());
    // Not enough coins: a press does nothing.
    PressKit(*Controller().randomUnlockButton);
    EXPECT_FALSE(Page().IsFlashing());
    EXPECT_EQ(Coins(), 200);
}

// With one skin left the flashing shows only it; then the unlock button goes. With nothing left a
// press charges nothing and shows no guard.
TEST_F(SkinWindow, TheLastLockedSkinIsTheOneFlashedAndThenNothingIsCharged) {
    // Does not use Open, because the other skins have to be unlocked after the boot creates the
    // skin data and before the window is shown.
    store.SetInt("CoinNum", 5000);
    BootScreens(5);
    const SkinTable& table = *Skins().GetTable(SkinGroup::Plug);
    // The last entry of the table is kept locked, and every other id is unlocked through the
    // manager.
    const int last = table.skinList.back().id;
    for (const SkinInfo& info : table.skinList) {
        if (info.id != last) Skins().Unlock(SkinGroup::Plug, info.id);
    }
    Frames(60);
    Press(Title().TransSkinViewerButton());
    PressKit(*Controller().randomUnlockButton);
    for (int f = 0; f < 400 && Page().IsFlashing(); ++f) {
        for (const auto& icon : Page().iconList) {
            if (icon->IsSelected()) {
                EXPECT_EQ(icon->MyId(), last);
            }
        }
        Frames(1);
    }
    EXPECT_EQ(Page().currentIcon->MyId(), last);
    EXPECT_FALSE(Controller().randomUnlockButton->GetGameObject().ActiveSelf());
    const int coins = Coins();
    // Calls the handler directly, since the button's object is now inactive. The handler itself
    // has to refuse when nothing is locked.
    Controller().OnTapRandomUnlock();
    Frames(2);
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Controller().guardImage->ActiveSelf());
}

TEST_F(SkinWindow, ClosingUnchangedWritesNothingAndAnotherPlugSkinReachesTheStageAtClose) {
    store.SetInt("CoinNum", 0);
    BootScreens(5);
    // Unlocked before the snapshot is taken, so this write is part of the state that the unchanged
    // visit is compared with.
    Skins().Unlock(SkinGroup::Plug, 3);
    Frames(60);
    // Flushed first so that pending writes do not count as a difference. The comparison then
    // covers the whole store, not just the skin keys.
    store.Flush();
    const nlohmann::json before = store.ToJson();
    Press(Title().TransSkinViewerButton());
    Press(Viewer().exitButton.Get());
    EXPECT_FALSE(Viewer().IsOpen());
    EXPECT_EQ(store.ToJson(), before) << "an unchanged visit writes nothing";

    Press(Title().TransSkinViewerButton());
    ASSERT_TRUE(IconOf(3));
    PressKit(*IconOf(3));
    EXPECT_EQ(Page().currentIcon->MyId(), 3);
    PressKit(*IconOf(5));  // locked: ignored
    EXPECT_EQ(Page().currentIcon->MyId(), 3);
    Press(Viewer().exitButton.Get());
    // Read after the exit button, because the choice made on the page is expected in the skin data
    // and on the stage once the window closes.
    EXPECT_EQ(Skins().CurrentSkin(SkinGroup::Plug).skinId, 3);
    // The stage's plug pin comes from the second entry of the skin's list, index 1.
    EXPECT_EQ(Manager().Stage()->PlugPin(), Skins().GetInfo(SkinGroup::Plug, 3)->skins[1]);
}

// The failed video runs first, so a total of exactly 300 also shows that the failed request left
// no payment behind.
TEST_F(SkinWindow, AVideoForCoinsPays300AndAFailedOneNothing) {
    Open(0);
    Ads().rewardSucceeds = false;
    PressKit(*Controller().addCoinButton);
    Frames(30);
    EXPECT_EQ(Coins(), 0);
    Ads().rewardSucceeds = true;
    PressKit(*Controller().addCoinButton);
    Frames(30);
    EXPECT_EQ(Coins(), 300);
}

// Locked covers by icon style: 2 puts the question mark on skin 8 of any group and Phone skin 5.
TEST(ItemIconCovers, EachStyleChoosesItsCover) {
    // The last three flags are whether the skin is owned, then the expected question mark and
    // silhouette.
    struct Case {
        int style;
        SkinGroup group;
        int id;
        bool unlocked, question, silhouette;
    };
    // With style 2, Phone 5 gets the question mark but Phone 4 the silhouette, and an owned Plug 8
    // gets neither although its id is 8.
    const Case cases[] = {
        {0, SkinGroup::Plug, 3, false, true, false},      {1, SkinGroup::Plug, 3, false, false, true},
        {2, SkinGroup::Phone, 5, false, true, false},     {2, SkinGroup::Phone, 4, false, false, true},
        {2, SkinGroup::Background, 8, false, true, false}, {2, SkinGroup::Plug, 8, true, false, false},
    };
    for (const Case& c : cases) {
        const auto covers = ItemIcon::CoversFor(c.style, c.group, c.id, c.unlocked);
        ASSERT_TRUE(covers);
        EXPECT_EQ(covers->question, c.question) << c.style << " " << c.id;
        EXPECT_EQ(covers->silhouette, c.silhouette) << c.style << " " << c.id;
    }
    // An empty result differs from a result with both covers off: it means the covers are not to
    // be touched.
    EXPECT_FALSE(ItemIcon::CoversFor(3, SkinGroup::Plug, 1, false)) << "another style leaves the covers";
}

namespace {

// Brings the game to the free-skin window through a real clear. The settings and points go in
// before the boot, and the returned window belongs to that boot's scene, so it must not be used
// after the next call.
class RewardSkinWindows : public SkinWindow {
protected:
    // A level's last stage cleared with the roulette off and the gauge at 90: the coins are taken
    // with the next button and the free-skin window opens.
    GetSkinWindow& ClearIntoTheFreeSkin(int level) {
        // With the roulette on, a full gauge would lead to the wheel instead of this window.
        remote->values["is_available_rulet"] = false;
        store.SetInt("StageClearPoint", 90);
        BootScreens(level);
        StartPlaying();
        ClearToButtons();
        // The buttons can be up before the points have gone in, so the next button is pressed only
        // once the gauge counts as full.
        RunUntil([&] { return Clear().IsPointMax(); }, 600);
        Press(Clear().nextButton.Get());
        GetSkinWindow& window = *scene->FindObjectOfType<GetSkinWindow>(true);
        RunUntil([&] { return window.IsOpen(); }, 600);
        return window;
    }
};

}  // namespace

TEST_F(RewardSkinWindows, TheFirstFullGaugeGivesAFreePlugSkinAndTheNextABackgroundSkinForAVideo) {
    GetSkinWindow& first = ClearIntoTheFreeSkin(4);
    EXPECT_TRUE(first.IsFirstGetSkin());
    EXPECT_TRUE(Visible(first.rewardButton.Get()));
    // Longer than the roughly 210 frames after which the later, paid window shows its decline
    // button, so its absence here is not just a matter of waiting too briefly.
    Frames(240);
    EXPECT_FALSE(first.noThanksButton->GetGameObject().ActiveSelf()) << "no way to decline a free skin";
    Press(first.rewardButton.Get());
    ASSERT_TRUE(first.GivenSkin());
    EXPECT_TRUE(Skins().IsUnlocked(SkinGroup::Plug, first.GivenSkin()->id));
    EXPECT_EQ(Skins().CurrentSkin(SkinGroup::Plug).skinId, first.GivenSkin()->id);
    EXPECT_EQ(Ads().rewardRequests, 0);
    EXPECT_TRUE(Visible(first.closeButton.Get())) << "the window can be closed after the free skin";
    Press(first.closeButton.Get());
    EXPECT_FALSE(first.IsOpen());
    RunToNextTitle();

    // Boots again over the same store, which is how the second window knows that the first free
    // skin was already given.
    GetSkinWindow& next = ClearIntoTheFreeSkin(8);
    EXPECT_FALSE(next.IsFirstGetSkin());
    // The decline button comes late: still hidden after 170 frames, shown by 210.
    Frames(170);
    EXPECT_FALSE(next.noThanksButton->GetGameObject().ActiveSelf());
    Frames(40);
    EXPECT_TRUE(next.noThanksButton->GetGameObject().ActiveSelf());
    Ads().rewardSucceeds = false;
    Press(next.rewardButton.Get());
    Frames(5);
    EXPECT_TRUE(Visible(next.rewardButton.Get())) << "a failed video brings the button back";
    // A failed video must leave no skin behind, so the same button can be pressed again and give
    // one.
    EXPECT_EQ(next.GivenSkin(), nullptr);
    Ads().rewardSucceeds = true;
    Press(next.rewardButton.Get());
    Frames(5);
    ASSERT_TRUE(next.GivenSkin());
    EXPECT_TRUE(Skins().IsUnlocked(SkinGroup::Background, next.GivenSkin()->id));
    EXPECT_EQ(Ads().lastRewardKey, "GetSkin");
}

TEST_F(RewardSkinWindows, WithTheFloorSettingTheFreeSkinIsABackgroundSkin) {
    // The key has to match the spelling the game reads. Under another key the setting would not
    // apply and a plug skin would be given.
    remote->values["skin_of_preseent_box"] = std::string("Floor");
    GetSkinWindow& window = ClearIntoTheFreeSkin(4);
    Press(window.rewardButton.Get());
    ASSERT_TRUE(window.GivenSkin());
    EXPECT_EQ(Skins().CurrentSkin(SkinGroup::Background).skinId, window.GivenSkin()->id);
}

TEST_F(RewardSkinWindows, DecliningThePhoneSkinClearsItAndTheScreenGoesOn) {
    BootScreens(4);
    StartPlaying();
    const SkinInfo* phone = Skins().GetInfo(SkinGroup::Phone, 2);
    ASSERT_TRUE(phone);
    // Stands in for a phone skin picked up during the stage. It is a copy, so the skin table stays
    // untouched when the pointer is cleared.
    Manager().skinInfoInGetStage = std::make_shared<SkinInfo>(*phone);
    Generator().CurrentStage()->SetClear(true);
    PhoneSkinGetWindow& window = *Clear().phoneSkinGetWindow;
    RunUntil([&] { return window.IsOpen(); }, 300);
    RunUntil([&] { return Visible(window.noThanksButton.Get()); }, 300);
    Press(window.noThanksButton.Get());
    EXPECT_FALSE(window.IsOpen());
    // Cleared on declining as well, so the same skin is not offered again at the next clear.
    EXPECT_EQ(Manager().skinInfoInGetStage, nullptr);
    EXPECT_FALSE(Skins().IsUnlocked(SkinGroup::Phone, 2));
    RunUntil([&] { return Visible(Clear().nextButton.Get()); }, 900);
}

// Level 1 with the default remote values leads to the chest panel, where level 4 above shows the
// phone window inside the stage-clear screen.
TEST_F(RewardSkinWindows, BetweenStagesTheChestPanelOffersThePhoneSkinForAVideoAndTheGameGoesOn) {
    BootScreens(1);
    StartPlaying();
    const SkinInfo* phone = Skins().GetInfo(SkinGroup::Phone, 3);
    ASSERT_TRUE(phone);
    Manager().skinInfoInGetStage = std::make_shared<SkinInfo>(*phone);
    Generator().CurrentStage()->SetClear(true);
    PhoneSkinGetWindow& window = *dynamic_cast<ChestSkinGetPanel&>(*Switcher().GetPanel(PanelType::ChestSkinGet)).phoneSkinGetWindow;
    RunUntil([&] { return window.IsOpen(); }, 300);
    EXPECT_TRUE(Switcher().GetPanel(PanelType::ChestSkinGet)->IsShown());
    RunUntil([&] { return Visible(window.rewardButton.Get()); }, 120);
    Press(window.rewardButton.Get());
    Frames(5);
    EXPECT_EQ(Ads().lastRewardKey, "GetPhoneSkin");
    EXPECT_TRUE(Skins().IsUnlocked(SkinGroup::Phone, 3));
    EXPECT_EQ(Skins().CurrentSkin(SkinGroup::Phone).skinId, 3);
    ASSERT_TRUE(Visible(window.gotSkinButton.Get()));
    // The reward leaves the window open with this button, and only pressing it lets the game move
    // on to level 2.
    Press(window.gotSkinButton.Get());
    EXPECT_EQ(Manager().skinInfoInGetStage, nullptr);
    RunToNextTitle();
    EXPECT_EQ(Manager().CurrentLevel(), 2);
}
