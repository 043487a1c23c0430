/*
 * Drives a whole game scene frame by frame and checks which panels are up in each state. A test
 * boots to the title, starts play, sets an outcome (a clear or a loss) and runs frames, because
 * the manager's state is read only after a frame has passed. Panels that wait for the player are
 * moved on with Proceed, and the switcher's list, the gauge and the manager's level and stage
 * counters are compared afterwards. The last tests work on the switcher directly: panels it did
 * not show, duplicate panels and the chest panel between stages.
 */
#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace {

using PanelsTest = FlowFixture;
using P = PanelType;

TEST_F(PanelsTest, AWholeGameSwitchesThePanelsThroughClearAndLoss) {
    BootToTitle(4);  // the fourth stage of level 1: its clear ends the level
    EXPECT_EQ(Shown(), std::vector<P>{P::Title});
    EXPECT_TRUE(Gauge().active);

    StartPlaying();
    EXPECT_EQ(Shown(), std::vector<P>{P::InGame});

    Stage().SetClear(true);
    Frames(1);
    ASSERT_EQ(Manager().CurrentState(), GameState::StageClear);
    EXPECT_EQ(Shown(), std::vector<P>{P::StageClear});
    EXPECT_EQ(Gauge().shownStageIndex, 4);
    EXPECT_TRUE(Gauge().active) << "the gauge stays 0.75 s under the stage-clear screen";
    // At 60 frames a second 0.75 s is 45 frames; the extra one puts the check just past the end.
    Frames(46);
    EXPECT_FALSE(Gauge().active);

    // The stage-clear screen waits for the player; then the next game starts on the title.
    Frames(30);
    EXPECT_EQ(Manager().CurrentState(), GameState::StageClear);
    PanelOf(P::StageClear).Proceed();
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    EXPECT_EQ(Shown(), std::vector<P>{P::Title});
    EXPECT_EQ(Manager().CurrentLevel(), 5);
    // The finished level sends the stage index back to 0, whereas a clear inside a level moves it
    // from 0 to 1.
    EXPECT_EQ(Manager().CurrentStageIndex, 0);
    EXPECT_TRUE(Gauge().active);

    StartPlaying();
    Manager().OnGameOver();
    Frames(1);
    EXPECT_EQ(Manager().CurrentState(), GameState::GameOver);
    EXPECT_EQ(Shown(), std::vector<P>{P::GameOver});
    Frames(30);
    PanelOf(P::GameOver).Proceed();
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    EXPECT_EQ(Shown(), std::vector<P>{P::Title});
    // A loss does not advance the level: it is still 5, as before the game over.
    EXPECT_EQ(Manager().CurrentLevel(), 5);
}

TEST_F(PanelsTest, AClearInsideALevelKeepsTheInGamePanelAndGoesOnWithoutATap) {
    BootToTitle(1);
    StartPlaying();
    Stage().SetClear(true);
    Frames(1);
    EXPECT_EQ(Shown(), std::vector<P>{P::InGame});
    EXPECT_EQ(Gauge().shownStageIndex, 1);
    EXPECT_TRUE(Manager().IsMoveCamera);
    // 0.75 s, the clear particles, 0.5 s, then the next game.
    const int frames = RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    // 0.75 s is 45 frames and 0.5 s is 30, so 75 is the least possible; up to three more are
    // allowed for passing from one step to the next.
    EXPECT_GE(frames, 75);
    EXPECT_LE(frames, 78);
    EXPECT_EQ(static_cast<StageClearPanelPlaceholder&>(PanelOf(P::StageClear)).clearParticles, 1);
    // Zero waits shows that the stage-clear panel played its particles without ever asking for a
    // tap.
    EXPECT_EQ(PanelOf(P::StageClear).Waits(), 0);
    EXPECT_EQ(Shown(), std::vector<P>{P::Title});
    EXPECT_EQ(Manager().CurrentStageIndex, 1);
    EXPECT_EQ(Words().words, 1);
}

TEST_F(PanelsTest, ATouchOnTheScreenStartsTheGame) {
    BootToTitle(1);
    auto* input = scene->GetSystem<engine::InputSystem>();
    ASSERT_NE(input, nullptr);
    // Idle frames first, so the change of state below can only come from the press.
    Frames(5);
    EXPECT_EQ(Manager().CurrentState(), GameState::Ready);
    input->PressDown({540, 960});
    Frames(1);
    EXPECT_EQ(Manager().CurrentState(), GameState::InGame);
    input->Release();
    Frames(1);
}

TEST_F(PanelsTest, TheSwitcherHidesOnlyWhatItShowed) {
    BootToTitle(1);
    PanelSwitcher& switcher = Switcher();
    // A panel activated directly (the chest panel) stays up across a switch.
    switcher.GetPanel(P::ChestSkinGet)->Activate();
    switcher.SwitchPanel(P::InGame);
    // The inner parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Shown(), (std::vector<P>{P::InGame, P::ChestSkinGet}));
    // Hiding leaves the type listed: the next switch deactivates it again (harmlessly).
    switcher.AddPanel(P::GameOver);
    UIManager::Instance()->OnContinue();
    EXPECT_EQ(switcher.CurrentViewPanelTypes(), (std::vector<P>{P::InGame, P::GameOver}));
    switcher.SwitchPanel(P::Title);
    EXPECT_EQ(switcher.CurrentViewPanelTypes(), std::vector<P>{P::Title});
    EXPECT_EQ(switcher.GetPanel(P::None), nullptr);
    switcher.AddPanel(P::None);  // no such panel: nothing
    EXPECT_EQ(switcher.CurrentViewPanelTypes(), std::vector<P>{P::Title});
}

TEST_F(PanelsTest, ASecondPanelOfATypeIsReportedAndNotUsed) {
    BootToTitle(1);
    engine::GameObject& ui = UIManager::Instance()->GetGameObject();
    engine::GameObject& extra = scene->CreateObject("SecondTitle", &ui);
    extra.AddComponent<TitlePanelPlaceholder>();
    GameStatePanel* first = Switcher().GetPanel(P::Title);
    // The second title panel was added after the boot, so the switcher has to collect again to
    // meet it.
    Switcher().CollectPanels();
    EXPECT_TRUE(engine::Log::Contains("two panels of type Title"));
    EXPECT_EQ(Switcher().GetPanel(P::Title), first);
}

TEST_F(PanelsTest, AStageSkinFoundInTheStageOpensTheChestPanelBetweenStages) {
    BootToTitle(1);
    StartPlaying();
    struct SkinInfoStandIn {};
    // Only a non-null pointer is needed. The cast goes through void because the two types are
    // unrelated, and the shared count still destroys the object as the type it was made with.
    Manager().skinInfoInGetStage = std::shared_ptr<const SkinInfo>(
        std::static_pointer_cast<const SkinInfo>(std::static_pointer_cast<const void>(std::make_shared<const SkinInfoStandIn>())));
    Stage().SetClear(true);
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    EXPECT_FALSE(Manager().skinInfoInGetStage) << "the chest panel took the skin";
    EXPECT_FALSE(Switcher().GetPanel(P::ChestSkinGet)->IsShown());
}

}  // namespace
