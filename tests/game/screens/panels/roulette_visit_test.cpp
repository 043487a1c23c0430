// A roulette visit from the stage-clear screen, played through the real panels: each way a visit
// ends, the prizes it pays (coins, a plug skin, coins for a skin slot with nothing left to win).
#include <gtest/gtest.h>

#include "game/economy/roulette/rulet_panel.h"
#include "game/economy/skin_data_manager.h"
#include "tests/game/screens/panels/screens_fixture.h"

namespace {

using Step = RuletPanel::Step;

// Makes one wheel slot. For a coin slot num is the prize; for a skin slot it is the amount paid
// when no skin is left to win.
RuletElement::ElementInfo Slot(RuletElement::RewardType type, int num) {
    RuletElement::ElementInfo info;
    info.rewardType = type;
    info.Num = num;
    return info;
}

// Plays a visit through the real buttons and follows it by the panel's current step. The helpers
// look the panel up afresh on each call and dereference it, so they can be used only after
// BootScreens.
class RouletteVisit : public ScreensFixture {
protected:
    // The stage cleared with the gauge at 90: the visit starts once the gauge has filled.
    void ClearIntoTheRoulette(int level = 4) {
        // Stored before the boot so that the game starts with the gauge at 90, and clearing the
        // stage is enough to fill it.
        store.SetInt("StageClearPoint", 90);
        BootScreens(level);
        StartPlaying();
        Generator().CurrentStage()->SetClear(true);
        // Either step may come first: the visit opens on the bonus wheel when the normal one is
        // switched off remotely.
        RunUntil([&] { return Panel().CurrentStep() == Step::NormalSpin || Panel().CurrentStep() == Step::BonusTurn; }, 900);
        Frames(61);  // the drop
    }
    RuletPanel& Panel() const { return *scene->FindObjectOfType<RuletPanel>(); }
    RuletRewardWindow& Window() const { return *Panel().rewardWindow; }
    Cordane::SkinDataManager& Skins() const { return *Cordane::SkinDataManager::Instance(); }
    void WaitFor(Step step, int limit = 900) {
        RunUntil([&] { return Panel().CurrentStep() == step; }, limit);
    }
    // The free spin and its prize, taken.
    void SpinTheNormalWheelAndTake() {
        Press(Panel().spinButton.Get());
        WaitFor(Step::NormalPrize);
        // The prize step begins before the window's close button can be seen, so the press has to
        // wait for the button as well.
        RunUntil([&] { return Visible(Window().closeButton.Get()); }, 600);
        Press(Window().closeButton.Get());
        WaitFor(Step::BonusTurn);
    }
    // A missing group gives -1, which no real alpha equals, so it fails the check instead of
    // passing as hidden.
    static float Alpha(engine::CanvasGroup* g) { return g ? g->Alpha() : -1; }
};

}  // namespace

TEST_F(RouletteVisit, ClosingTheFirstBonusTurnEndsTheVisitAndItsCloseButtonHidesForThreeSeconds) {
    ClearIntoTheRoulette();
    const int before = Coins();
    SpinTheNormalWheelAndTake();
    // The coins arrive some time after the prize window is closed. Waiting for them here keeps
    // them out of the later comparison, which shows that closing the bonus turn pays nothing.
    RunUntil([&] { return Coins() > before; }, 300);
    Frames(2);
    EXPECT_FLOAT_EQ(Alpha(Panel().bonusSpinText.Get()), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Panel().bonusSpinAgainText.Get()), 0.0f);
    Frames(170);  // under 3 s into the turn
    EXPECT_FLOAT_EQ(Alpha(Panel().closeButtonGroup.Get()), 0.0f);
    Frames(100);
    // Once it has come in, the close button rests at half alpha, not at full.
    EXPECT_NEAR(Alpha(Panel().closeButtonGroup.Get()), 0.5f, 0.01f);
    const int afterNormal = Coins();
    Press(Panel().closeButton.Get());
    WaitFor(Step::Closed);
    EXPECT_EQ(Coins(), afterNormal);
    EXPECT_EQ(Ads().rewardRequests, 0);
    RunUntil([&] { return Visible(Clear().nextButton.Get()); }, 300);
}

TEST_F(RouletteVisit, BonusTurnsGoOnUntilTheLastSlotIsWonAndAFailedVideoSpinsNothing) {
    ClearIntoTheRoulette();
    // Two slots of 40 and 60 make the bonus wheel run out after two turns with a known total of
    // 100, whichever slot comes first.
    Panel().bonusRulet->elementsInfo = {Slot(RuletElement::RewardType::Coin, 40), Slot(RuletElement::RewardType::Coin, 60)};
    SpinTheNormalWheelAndTake();
    Ads().rewardSucceeds = false;
    Frames(40);
    Press(Panel().bonusSpinButton.Get());
    Frames(10);
    EXPECT_EQ(Panel().CurrentStep(), Step::BonusTurn) << "a failed video spins nothing";
    EXPECT_TRUE(Panel().bonusSpinButton->GetGameObject().ActiveInHierarchy());
    Ads().rewardSucceeds = true;
    // Taken after the free spin and the failed video, so that the difference at the end holds the
    // bonus prizes alone.
    const int before = Coins();
    int paid = 0;
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        WaitFor(Step::BonusTurn);
        Frames(40);
        if (turn == 1) {
            EXPECT_FLOAT_EQ(Alpha(Panel().bonusSpinAgainText.Get()), 1.0f);
        }
        Press(Panel().bonusSpinButton.Get());
        WaitFor(Step::BonusPrize);
        RunUntil([&] { return Visible(Window().closeButton.Get()); }, 600);
        // The amount is read while the window still shows this prize; the next turn replaces it.
        paid += Window().info.Num;
        Press(Window().closeButton.Get());
    }
    // Nobody presses the close button here: with both slots won, the visit ends by itself.
    WaitFor(Step::Closed);
    EXPECT_EQ(paid, 100) << "each bonus slot is paid once";
    RunUntil([&] { return Coins() == before + 100; }, 300);
    // Neither the free spin nor the failed video is in this count.
    EXPECT_EQ(Panel().spinCount, 2);
}

TEST_F(RouletteVisit, InTheSpinAfterAdModeNoThanksPaysNothingAndEndsTheVisit) {
    // The remote values are set before the boot inside ClearIntoTheRoulette, so the panel sees
    // them from the start.
    remote->values["is_spin_after_ad"] = true;
    ClearIntoTheRoulette();
    SpinTheNormalWheelAndTake();
    Frames(40);
    // Waits for the free spin's coins, so that the amount noted next already includes them and any
    // later rise could only come from the refused prize.
    RunUntil([&] { return Coins() > 0; }, 300);
    const int before = Coins();
    Press(Panel().bonusSpinButtonNoReward.Get());
    WaitFor(Step::BonusPrize);
    EXPECT_EQ(Ads().rewardRequests, 0) << "the spin comes before the video";
    Frames(60);
    EXPECT_TRUE(Window().getButton->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Window().noThanksButton->GetGameObject().ActiveInHierarchy()) << "no-thanks comes 2 s after the get button";
    RunUntil([&] { return Visible(Window().noThanksButton.Get()); }, 400);
    Press(Window().noThanksButton.Get());
    WaitFor(Step::Closed);
    // Prize coins come with a delay, so the balance is compared only after time enough for a wrong
    // payment to show.
    Frames(120);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Window().IsEndRulet);
}

TEST_F(RouletteVisit, WithoutTheNormalWheelTheVisitStartsOnTheBonusWheel) {
    remote->values["display_normal_rulet"] = false;
    ClearIntoTheRoulette();
    // The step alone would not prove it, so the checks below also make sure that the normal wheel
    // is off the screen and the bonus wheel on it.
    EXPECT_EQ(Panel().CurrentStep(), Step::BonusTurn);
    EXPECT_FALSE(Panel().normalContainer->ActiveInHierarchy());
    EXPECT_TRUE(Panel().bonusBG->ActiveInHierarchy());
    EXPECT_TRUE(Panel().bonusRulet->GetGameObject().ActiveInHierarchy());
}

// A plug skin won is unlocked, in use and on the stage; a skin slot with every plug skin owned
// pays its coins.
TEST_F(RouletteVisit, ASkinPrizeIsAppliedAndASkinSlotWithNothingLockedPaysCoins) {
    for (bool allOwned : {false, true}) {
        SCOPED_TRACE(allOwned ? "every plug skin owned" : "locked plug skins left");
        // Both passes share one store; starting at zero lets the checks below compare with 77 and
        // 0 directly.
        store.SetInt("CoinNum", 0);
        ClearIntoTheRoulette();
        if (allOwned) {
            // With each plug skin unlocked there is none left to draw, so the window gets no skin
            // and the slot falls back to its 77 coins.
            for (const SkinInfo& info : Skins().GetTable(SkinGroup::Plug)->skinList) Skins().Unlock(SkinGroup::Plug, info.id);
        }
        Rulet& wheel = *Panel().normalRulet;
        // A single slot leaves the spin no other result. The wheel is already on screen with its
        // old slots, so ReMake has to follow for the new list to count.
        wheel.elementsInfo = {Slot(RuletElement::RewardType::Skin, 77)};
        wheel.ReMake();
        Press(Panel().spinButton.Get());
        WaitFor(Step::NormalPrize);
        RunUntil([&] { return Visible(Window().closeButton.Get()); }, 600);
        const SkinInfo* won = Window().skinInfo;
        EXPECT_EQ(won == nullptr, allOwned);
        // The bytes C3 97 are the multiplication sign in UTF-8. The space behind them also ends
        // the hex escape, which would otherwise swallow the digits of 77.
        EXPECT_EQ(Window().coinNumText->GetText(), allOwned ? "\xC3\x97 77" : "NEW SOCKET");
        Press(Window().closeButton.Get());
        WaitFor(Step::BonusTurn);
        if (allOwned) {
            RunUntil([&] { return Coins() == 77; }, 300);
        } else {
            ASSERT_TRUE(won);
            EXPECT_TRUE(Skins().IsUnlocked(SkinGroup::Plug, won->id));
            EXPECT_EQ(Skins().CurrentSkin(SkinGroup::Plug).skinId, won->id);
            EXPECT_EQ(Manager().Stage()->PlugPin(), won->skins[1]);
            // Gives a payment time to arrive before the zero is checked: a skin that was won must
            // not pay the slot's 77 coins as well.
            Frames(60);
            EXPECT_EQ(Coins(), 0);
        }
    }
}
