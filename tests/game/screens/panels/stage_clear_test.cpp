/*
 * Clears stages by hand and checks what the stage-clear screen pays, how its gauge fills and when
 * its buttons come, and that a praise word shows once per game. The remote values, stored points
 * and bonus time are set first, since the boot answers the remote configuration. A test then
 * starts playing, clears, reads the drawn base, presses a button and runs to the next title, where
 * coins and level are final.
 */
#include <gtest/gtest.h>

#include "game/screens/panels/positive_word_displayer.h"
#include "tests/game/screens/panels/screens_fixture.h"

namespace {

class StageClearScreen : public ScreensFixture {
protected:
    // Takes effect only when called before BootScreens, which delivers the remote values.
    void LevelSystem(bool on) { remote->values["use_level_system"] = on; }
};

// Over several seeds: the next button pays the base (45..59 with the level system), three times
// it in bonus time; the video pays ten times the base, without the bonus.
TEST_F(StageClearScreen, CoinsOverSeededDraws) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        for (bool bonusTime : {false, true}) {
            for (bool video : {false, true}) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << (bonusTime ? " bonus" : "") << (video ? " video" : " next"));
                bonus->inForce = bonusTime;
                // The store outlives each boot, so coins and points are reset for each of the
                // sixteen runs.
                store.SetInt("CoinNum", 0);
                store.SetInt("StageClearPoint", 0);  // no full gauge, so no roulette prize in the count
                BootScreens(4, seed);
                StartPlaying();
                ClearToButtons();
                // Read before the press, while the screen still holds this clear's draw. With a
                // base of 50 in bonus time the bonus is 100, so next pays 150 and the video 500.
                const int base = Clear().GetCoinNum();
                EXPECT_GE(base, 45);
                EXPECT_LE(base, 59);
                EXPECT_EQ(Clear().BonusCoinNum(), bonusTime ? 2 * base : 0);
                Press(video ? Clear().rewardButton.Get() : Clear().nextButton.Get());
                RunToNextTitle();
                EXPECT_EQ(Coins(), video ? 10 * base : (bonusTime ? 3 * base : base));
                EXPECT_EQ(Manager().CurrentLevel(), 5);
            }
        }
    }
}

TEST_F(StageClearScreen, WithoutTheLevelSystemEveryClearPays15To34) {
    LevelSystem(false);
    BootScreens(1);
    // One boot covers three clears, each moving up one level, from 1 to 4.
    for (int clear = 0; clear < 3; ++clear) {
        StartPlaying();
        ClearToButtons();
        EXPECT_GE(Clear().GetCoinNum(), 15);
        EXPECT_LE(Clear().GetCoinNum(), 34);
        Press(Clear().nextButton.Get());
        RunToNextTitle();
    }
    EXPECT_EQ(Manager().CurrentLevel(), 4);
}

// Points per clear and whether the clear fills the gauge, decided before the points go in; the
// buttons always come (no wait for a gauge that will not fill).
struct GaugeCase {
    bool levelSystem;
    int storedPoints;
    int points;
    bool fills;
};

class GaugePoints : public StageClearScreen, public testing::WithParamInterface<GaugeCase> {};

// WillPointMax is the forecast and IsPointMax the state once the points are in, and both must
// agree with the case. A full gauge is stored as 0: 51 plus 51 passes 100 and resets, while 48
// plus 51 stays at 99.
TEST_P(GaugePoints, TheGaugeFillsExactlyWhenThePointsReach100AndTheButtonsCome) {
    const GaugeCase c = GetParam();
    LevelSystem(c.levelSystem);
    store.SetInt("StageClearPoint", c.storedPoints);
    BootScreens(4);
    StartPlaying();
    EXPECT_EQ(Clear().CalculatePointsForGauge(), c.points);
    ClearToButtons(1200);
    ASSERT_TRUE(Visible(Clear().nextButton.Get())) << "the buttons never came";
    EXPECT_EQ(Clear().WillPointMax(), c.fills);
    // The default of -1 keeps a missing key from passing as the 0 of a full gauge.
    RunUntil([&] { return store.GetInt("StageClearPoint", -1) == (c.fills ? 0 : c.storedPoints + c.points); }, 600);
    EXPECT_EQ(Clear().IsPointMax(), c.fills);
    // The label comes from the whole points: 29 shows "29%", not the 28 of 0.29 x 100.
    if (!c.fills) {
        Frames(90);  // the fill's animation
        EXPECT_EQ(Clear().pointGauge->text->GetText(), std::to_string(c.storedPoints + c.points) + "%");
    }
}

// The edges are 48 plus 51, which stops one short at 99, and 83 plus 17, which reaches exactly 100
// and fills.
INSTANTIATE_TEST_SUITE_P(Table, GaugePoints,
                         testing::Values(GaugeCase{true, 0, 51, false}, GaugeCase{true, 51, 51, true}, GaugeCase{true, 48, 51, false},
                                         GaugeCase{false, 0, 17, false}, GaugeCase{false, 12, 17, false}, GaugeCase{false, 90, 17, true}, GaugeCase{false, 83, 17, true}));

// Both clears use the same screen, so a handler left over from the first would show up as a second
// request or a wrong sum. Bases of 20 and 30 must end at 320.
TEST_F(StageClearScreen, ARewardPressOnTheScreenAfterANextPressAsksForOneVideo) {
    LevelSystem(false);
    BootScreens(1);
    StartPlaying();
    ClearToButtons();
    const int first = Clear().GetCoinNum();
    Press(Clear().nextButton.Get());
    RunToNextTitle();
    StartPlaying();
    ClearToButtons();
    const int second = Clear().GetCoinNum();
    Press(Clear().rewardButton.Get());
    RunToNextTitle();
    EXPECT_EQ(Ads().rewardRequests, 1);
    EXPECT_EQ(Ads().lastRewardKey, "GetCoin");
    EXPECT_EQ(Coins(), first + 10 * second);
}

TEST_F(StageClearScreen, AFailedVideoBringsTheNextButtonBackAndPaysBaseAndBonusOnce) {
    bonus->inForce = true;
    BootScreens(4);
    Ads().rewardSucceeds = false;
    StartPlaying();
    ClearToButtons();
    const int base = Clear().GetCoinNum();
    Press(Clear().rewardButton.Get());
    RunUntil([&] { return Visible(Clear().nextButton.Get()); });
    EXPECT_FALSE(Clear().rewardButton->GetGameObject().ActiveInHierarchy()) << "the reward button stays hidden";
    Press(Clear().nextButton.Get());
    RunToNextTitle();
    // Leaves time for a late second payment to arrive before the coins are counted.
    Frames(200);
    EXPECT_EQ(Coins(), 3 * base);
    EXPECT_EQ(Ads().rewardRequests, 1);
}

TEST_F(StageClearScreen, ASkippedStageShowsNoButtonsAndPaysNothing) {
    BootScreens(4);
    StartPlaying();
    Manager().StageSkip();
    RunToNextTitle();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(store.GetInt("StageClearPoint", 0), 0);
    EXPECT_EQ(Manager().CurrentLevel(), 5);
}

}  // namespace

namespace {

TEST_F(ScreensFixture, APraiseWordFliesOverEachClearOfTheFirstLevelsOncePerGame) {
    BootScreens(1);
    PositiveWordDisplayer& words = *PositiveWordDisplayer::Instance();
    for (int level = 1; level <= 3; ++level) {
        EXPECT_TRUE(words.CanShow()) << "each game may show one";
        StartPlaying();
        Generator().CurrentStage()->SetClear(true);
        RunUntil([&] { return words.text->GetGameObject().ActiveInHierarchy(); }, 30);
        EXPECT_FALSE(words.CanShow()) << "level " << level;
        // A second request in the same game must not make the word available again. Only the next
        // game does that, as the check at the top of the loop shows.
        words.ShowWord();
        EXPECT_FALSE(words.CanShow());
        RunUntil([&] { return !words.text->GetGameObject().ActiveInHierarchy(); }, 120);
        RunToNextTitle();
    }
}

}  // namespace
