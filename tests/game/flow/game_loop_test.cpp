/*
 * Drives the game loop frame by frame and checks state, level, stage index and the counters of the
 * service doubles. A typical test boots, answers the remote fetch, waits for the title, starts
 * play, then sets a flag on the stage or calls the manager. Stage flags take effect only when a
 * frame runs, whereas some manager calls act at once, so the number of frames before a check is
 * part of what is tested. Each Boot makes a new scene and service set, while stored preferences
 * and scripted remote values last for the whole test.
 */
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/persistence/registered_parameters.h"

#include <functional>

#include "engine/core/log.h"

namespace {

using GameLoopTest = FlowFixture;

// One level with the values expected from it, with the level system on or off.
struct LevelCase {
    int level;
    bool levelSystem;
    int stageIndex;
    int displayLevel;
    bool boss;
};

TEST_F(GameLoopTest, LevelArithmetic) {
    // With the level system, four levels share one display level: level 4 is index 3 of display
    // level 1 and the boss, and level 5 starts display level 2 at index 0. Without it the index
    // stays 0, the display level equals the level, and level 4 is no boss.
    const LevelCase cases[] = {
        {1, true, 0, 1, false}, {4, true, 3, 1, true},  {5, true, 0, 2, false},
        {1, false, 0, 1, false}, {4, false, 0, 4, false}, {5, false, 0, 5, false},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.levelSystem ? " with" : " without") + " the level system");
        // Must be set before the boot, because the value is read when the fetch is answered.
        remote->values["use_level_system"] = c.levelSystem;
        BootToTitle(c.level);
        EXPECT_EQ(Manager().CurrentLevel(), c.level);
        EXPECT_EQ(Manager().CurrentStageIndex, c.stageIndex);
        EXPECT_EQ(Manager().CurrentDisplayLevel(), c.displayLevel);
        EXPECT_EQ(Manager().IsBossLevel(), c.boss);
        EXPECT_EQ(Gauge().shownStageIndex, c.stageIndex);
    }
}

// Both flags are up before the check runs, so the clear has to win whichever was set first. The
// level moves from 2 to 3 in that same frame, which gives index 2, and no fail is scored.
TEST_F(GameLoopTest, ClearAndLossInTheSameFrameCountAsAClear) {
    BootToTitle(2);
    StartPlaying();
    Frames(3);
    Stage().SetGameOver(true);
    Stage().SetClear(true);
    Frames(1);
    EXPECT_EQ(Manager().CurrentState(), GameState::StageClear);
    EXPECT_EQ(Manager().CurrentLevel(), 3);
    EXPECT_EQ(Manager().CurrentStageIndex, 2);
    EXPECT_EQ(Scores().successes, 1);
    EXPECT_EQ(Scores().fails, 0);
}

// A loss stops the camera and scores one fail, but the level stays at 1 so that the same stage can
// be played again.
TEST_F(GameLoopTest, LossIsSeenInTheFrameItIsReported) {
    BootToTitle();
    StartPlaying();
    Frames(2);
    Manager().OnGameOver();
    Frames(1);
    EXPECT_EQ(Manager().CurrentState(), GameState::GameOver);
    EXPECT_FALSE(Manager().IsMoveCamera);
    EXPECT_EQ(Manager().CurrentLevel(), 1);
    EXPECT_EQ(Scores().fails, 1);
}

// During play a skip only marks the stage: the state is still InGame after the call, and the next
// frame's check turns it into a clear. The level goes up as for a played clear.
TEST_F(GameLoopTest, SkipWhilePlayingClearsAtTheNextCheckWithoutAPositiveWord) {
    BootToTitle(1);
    StartPlaying();
    Manager().StageSkip();
    EXPECT_EQ(Manager().CurrentState(), GameState::InGame);
    Frames(1);
    EXPECT_EQ(Manager().CurrentState(), GameState::StageClear);
    EXPECT_TRUE(Manager().IsSkipStage);
    EXPECT_EQ(Manager().CurrentLevel(), 2);
    EXPECT_EQ(Words().words, 0);
    EXPECT_EQ(Analytics().skipStageEvents, 1);
}

// On the game-over screen no clear check is running, so the skip itself has to change the state
// and the level within the call.
TEST_F(GameLoopTest, SkipOnTheGameOverScreenClearsAtOnceAndTheScreenFinishesTheGame) {
    BootToTitle(1);
    StartPlaying();
    Manager().OnGameOver();
    Frames(1);
    ASSERT_EQ(Manager().CurrentState(), GameState::GameOver);
    Manager().StageSkip();
    EXPECT_EQ(Manager().CurrentState(), GameState::StageClear);
    EXPECT_EQ(Manager().CurrentLevel(), 2);
    EXPECT_EQ(Manager().CurrentStageIndex, 1);
    // The game-over screen's restart wait ends on the StageClear state, and the next game begins.
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    // One stage for the first game and one for the next; a third would mean that the skip and the
    // screen had both restarted the loop.
    EXPECT_EQ(Generator().StagesBuilt(), 2);
}

// A skip counts only in a running or lost game. In Ready it must leave no mark behind, and after a
// clear it must not raise the level a second time.
TEST_F(GameLoopTest, SkipIsIgnoredBeforeTheStartAndAfterAClear) {
    BootToTitle(1);
    Manager().StageSkip();
    EXPECT_EQ(Analytics().skipStageEvents, 0);
    StartPlaying();
    Frames(2);
    EXPECT_EQ(Manager().CurrentState(), GameState::InGame) << "a skip in Ready must not clear the stage later";

    Stage().SetClear(true);
    Frames(1);
    ASSERT_EQ(Manager().CurrentState(), GameState::StageClear);
    Manager().StageSkip();
    EXPECT_EQ(Analytics().skipStageEvents, 0);
    EXPECT_EQ(Manager().CurrentLevel(), 2);
    EXPECT_FALSE(Manager().IsSkipStage);
}

// ChangeLevel acts within the call: state, level and new stage are checked before another frame
// runs. Level 7 gives index 2, since (7 - 1) % 4 = 2.
TEST_F(GameLoopTest, ChangeLevelDropsTheRunningGameAndKeepsTheLevelAtOneOrMore) {
    BootToTitle(3);
    StartPlaying();
    // Later counts are compared with this one, so the stages built up to here do not matter.
    const int built = Generator().StagesBuilt();
    Manager().ChangeLevel(7);
    EXPECT_EQ(Manager().CurrentState(), GameState::Ready);
    EXPECT_EQ(Manager().CurrentLevel(), 7);
    EXPECT_EQ(Manager().CurrentStageIndex, 2);
    EXPECT_EQ(Generator().StagesBuilt(), built + 1);
    // The dropped game's clear check never runs: a clear of the new stage waits for its start.
    Stage().SetClear(true);
    Frames(5);
    EXPECT_EQ(Manager().CurrentState(), GameState::Ready);
    EXPECT_EQ(Manager().CurrentLevel(), 7);

    // Zero and negative levels are raised to 1, and the stored value is the raised one. The read
    // default of -1 tells a missing key from a stored 1.
    for (int asked : {0, -5}) {
        Manager().ChangeLevel(asked);
        EXPECT_EQ(Manager().CurrentLevel(), 1);
        EXPECT_EQ(store.GetInt("CurrentLevel", -1), 1);
    }
    // Going back from level 1 stays at 1.
    Manager().GotoBackLevel();
    EXPECT_EQ(Manager().CurrentLevel(), 1);
}

// The level is read during Boot, so no fetch or frame is needed. A number out of range moves to
// the nearest bound, while a value of another type gives the default 1: 3.5 is not cut to 3, and
// the text "7" is not parsed.
TEST_F(GameLoopTest, AStoredLevelOutsideTheBoundsOrOfAnotherTypeIsReadWithinThem) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceStore&)> store;
        int level;
        const char* logged;
    };
    // The bound itself is a valid level, so its null message means that no log text is looked for.
    const Case cases[] = {
        {"below one", [](engine::PreferenceStore& s) { s.SetInt("CurrentLevel", -3); }, 1, "the stored level -3 is outside 1 to 1000000"},
        {"the largest integer", [](engine::PreferenceStore& s) { s.SetInt("CurrentLevel", 2147483647); }, stored_keys::kMaxLevel,
         "the stored level 2147483647 is outside 1 to 1000000; play goes on at level 1000000"},
        {"the bound itself", [](engine::PreferenceStore& s) { s.SetInt("CurrentLevel", stored_keys::kMaxLevel); }, stored_keys::kMaxLevel, nullptr},
        {"a float", [](engine::PreferenceStore& s) { s.SetFloat("CurrentLevel", 3.5f); }, 1,
         "stored value \"CurrentLevel\" holds a float where an integer is read; the default is used"},
        {"a text", [](engine::PreferenceStore& s) { s.SetString("CurrentLevel", "7"); }, 1, "stored value \"CurrentLevel\" holds a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Log and preferences are emptied for each case, otherwise an earlier case's message or
        // stored value could satisfy the checks.
        engine::Log::ClearCapture();
        store.DeleteAll();
        c.store(store);
        Boot();
        EXPECT_EQ(Manager().CurrentLevel(), c.level);
        if (c.logged) {
            EXPECT_TRUE(engine::Log::Contains(c.logged));
        }
    }
}

// The stored value is read as the highest level, and three ways up are then tried: a clear,
// GotoNextLevel and ChangeLevel with the largest integer. None may pass the bound, and the clear
// also writes the bounded level back to the store.
TEST_F(GameLoopTest, AClearAtTheLastLevelKeepsIt) {
    store.SetInt("CurrentLevel", 2147483647);
    BootToTitle();
    StartPlaying();
    Frames(3);
    Stage().SetClear(true);
    Frames(1);
    EXPECT_EQ(Manager().CurrentState(), GameState::StageClear);
    EXPECT_EQ(Manager().CurrentLevel(), stored_keys::kMaxLevel);
    EXPECT_EQ(store.GetInt("CurrentLevel", -1), stored_keys::kMaxLevel);
    Manager().GotoNextLevel();
    EXPECT_EQ(Manager().CurrentLevel(), stored_keys::kMaxLevel);
    Manager().ChangeLevel(2147483647);
    EXPECT_EQ(Manager().CurrentLevel(), stored_keys::kMaxLevel);
}

// Other code may ask for the level or the UI manager while the fetch is still open, so both must
// be ready after Boot alone, with no stage built yet.
TEST_F(GameLoopTest, TheLevelCounterAndUIManagerAreThereBeforeTheLoopStarts) {
    store.SetInt("CurrentLevel", 6);
    Boot();
    Frames(3);  // the fetch has not ended: no loop yet
    EXPECT_EQ(Manager().CurrentLevel(), 6);
    EXPECT_NE(Manager().GetUIManager(), nullptr);
    EXPECT_EQ(Generator().StagesBuilt(), 0);
}

// A change made this early sets the level but must not start a game. Once the fetch is answered
// exactly one stage is built, for level 9 and not first for the old level.
TEST_F(GameLoopTest, ChangeLevelDuringStartUpWaitsForTheFetch) {
    Boot();
    Frames(2);
    Manager().ChangeLevel(9);
    Frames(3);
    EXPECT_EQ(Generator().StagesBuilt(), 0) << "no game before the remote values are in";
    remote->Answer(true);
    RunUntil([&] { return Manager().IsInitialized(); });
    EXPECT_EQ(Manager().CurrentLevel(), 9);
    EXPECT_EQ(Generator().StagesBuilt(), 1);
}

// The fetch ends after a few frames, well inside the minimum loading time, so that minimum alone
// decides when the flag turns true.
TEST_F(GameLoopTest, IsInitializedWaitsThreeQuartersOfASecondAfterStartUp) {
    Boot();
    Frames(1);
    const double start = scene->Time().time;
    Frames(4);
    remote->Answer(true);
    int frames = RunUntil([&] { return Manager().IsInitialized(); });
    const double at = scene->Time().time;
    EXPECT_GT(frames, 0);
    // The small tolerance allows for rounding in the summed frame times; the upper limit allows
    // two frames of 1/60 s for the flag to follow.
    EXPECT_GE(at - start, MyGameManager::kMinimumLoadingTime - 1e-6);
    EXPECT_LE(at - start, MyGameManager::kMinimumLoadingTime + 2.0 / 60.0);
}

// The minimum loading time has long passed after 90 frames, so one frame after the answer is
// enough. A failed fetch ends the wait just as a successful one does.
TEST_F(GameLoopTest, IsInitializedFollowsALateFetchAtOnce) {
    Boot();
    Frames(90);  // 1.5 s of a silent remote configuration
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_EQ(Generator().StagesBuilt(), 0);
    remote->Answer(false);
    Frames(1);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(Manager().CurrentState(), GameState::Ready);
}

// Keys without a scripted value are recorded too, so comparing the whole list catches a missing,
// extra, repeated or moved read.
TEST_F(GameLoopTest, RemoteValuesAreReadInTableOrderIntoTheirDestinations) {
    // The type must match the getter: 250 is read as an int and 3.0f as a float, and a mismatch
    // would quietly return the default.
    remote->values = {{"ad_interval", 3.0f},       {"ad_reward_interval", 40.0f}, {"stage_pattern_id", std::string("B")},
                      {"bonus_time_length", 60.0f}, {"skin_price", 250},          {"use_level_system", false},
                      {"display_tap_to_start", true}};
    BootToTitle();
    const std::vector<std::string> order = {
        "ad_interval", "ad_reward_interval", "stage_pattern_id", "is_show_ads_after_moving", "can_free_get_skin",
        "point_gauge_num", "bonus_time_length", "bonus_time_interval", "use_level_system", "can_suggest_no_ads",
        "skinview_type_id", "is_stepup_skinprice", "is_available_challengemode", "challenge_start_by_reward",
        "skin_of_preseent_box", "is_available_rulet", "is_spin_after_ad", "skin_price", "show_notif_mark",
        "skin_button_type", "ad_before_stage_transition", "display_normal_rulet", "display_tap_to_start"};
    EXPECT_EQ(remote->reads, order);
    EXPECT_FLOAT_EQ(Ads().interstitialInterval, 3.0f);
    EXPECT_FLOAT_EQ(Ads().rewardInterval, 40.0f);
    EXPECT_EQ(Generator().CurrentStagePatternID(), "B");
    EXPECT_EQ(Generator().PatternApplications(), 1);
    EXPECT_FLOAT_EQ(static_cast<flow::NoBonusTimeYet&>(*services->bonusTime).bonusTime, 60.0f);
    EXPECT_EQ(Manager().SkinPrice, 250);
    EXPECT_FALSE(Manager().UseLevelSystem);
    EXPECT_TRUE(Manager().DisplayTapToStartText);
}

// After a failure no key may be read and neither the stage pattern nor the advert conditions are
// touched, yet the bonus time is still initialised once.
TEST_F(GameLoopTest, AFailedFetchReadsNothingAndKeepsTheDefaults) {
    BootToTitle(1, /*fetchSucceeds=*/false);
    EXPECT_TRUE(remote->reads.empty());
    EXPECT_EQ(Generator().PatternApplications(), 0);
    EXPECT_EQ(Ads().conditionUpdates, 0);
    EXPECT_EQ(Manager().SkinPrice, 1000);
    EXPECT_TRUE(Manager().UseLevelSystem);
    EXPECT_EQ(static_cast<flow::NoBonusTimeYet&>(*services->bonusTime).inits, 1);
}

TEST_F(GameLoopTest, TheEndOfTheFetchIsRaisedOnceBeforeTheFirstGame) {
    Boot();
    int raised = 0;
    // Starts at -1 so that the final 0 proves the handler ran, and ran before a stage was built.
    int builtWhenRaised = -1;
    Manager().EndFetchEvent().Add([&] {
        ++raised;
        builtWhenRaised = Generator().StagesBuilt();
    });
    Frames(1);
    remote->Answer(true);
    RunUntil([&] { return Manager().IsInitialized(); });
    // Restarting the loop must not raise the event again.
    Manager().ChangeLevel(2);
    Frames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(builtWhenRaised, 0);
}

// A clear inside a challenge moves the challenge's own index from 1 to 2. The level stays at 4,
// and neither a success nor a completion is counted.
TEST_F(GameLoopTest, AChallengeClearGoesStraightOnAndLeavesTheLevelAlone) {
    BootToTitle(4);
    // Set after the boot, because Boot creates the services that hold this double.
    Challenge().running = true;
    Challenge().stageIndex = 1;
    Manager().ChangeLevel(4);  // the challenge's stage index takes over at Init
    ASSERT_EQ(Manager().CurrentStageIndex, 1);
    StartPlaying();
    Stage().SetClear(true);
    Frames(1);
    ASSERT_EQ(Manager().CurrentState(), GameState::StageClear);
    EXPECT_EQ(Manager().CurrentLevel(), 4);
    EXPECT_EQ(Challenge().stageIndex, 2);
    EXPECT_EQ(Challenge().completions, 0);
    EXPECT_EQ(Scores().successes, 0);
    // Never the stage-clear screen: the next stage follows without a tap.
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; }, 120);
    EXPECT_EQ(PanelOf(PanelType::StageClear).Waits(), 0);
    EXPECT_EQ(Manager().CurrentStageIndex, 2);
}

// Index 3 is the challenge's last stage, so its clear counts one completion and the loop then
// stands still.
TEST_F(GameLoopTest, TheChallengesLastClearWaitsForItsPanelWithNoGameOrAdvertBehindIt) {
    BootToTitle(4);
    Challenge().running = true;
    Challenge().stageIndex = 3;
    Manager().ChangeLevel(4);
    StartPlaying();
    // Taken before the clear, so the later comparison sees only adverts asked for behind the
    // panel.
    const int clearAdverts = Ads().stageClearRequests;
    Stage().SetClear(true);
    Frames(1);
    EXPECT_EQ(Challenge().completions, 1);
    // Long enough, at five seconds, for a wrongly started next game or advert to show up.
    Frames(300);
    // The completed panel's choice restarts the loop; until then nothing follows the clear.
    EXPECT_EQ(Manager().CurrentState(), GameState::StageClear);
    EXPECT_EQ(PanelOf(PanelType::StageClear).Waits(), 0);
    EXPECT_EQ(Ads().stageClearRequests, clearAdverts);
    EXPECT_EQ(Manager().CurrentLevel(), 4);
    Manager().ChangeLevel(4);
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; }, 120);
    // The challenge is still running with index 3, so the restarted game takes that index again.
    EXPECT_EQ(Manager().CurrentStageIndex, 3);
}

// The state is still InGame when the wait begins, so the Ready it finds belongs to the next game.
// By then the advert must have been asked for once.
TEST_F(GameLoopTest, TheStageClearAdvertIsAskedAfterTheRestartWhenNotShownAfterMoving) {
    remote->values["is_show_ads_after_moving"] = false;
    BootToTitle(1);
    StartPlaying();
    Stage().SetClear(true);
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    EXPECT_EQ(Ads().stageClearRequests, 1);
}

// With the advert placed before the transition, the loop must still get through to the next Ready,
// and the request must not be repeated there.
TEST_F(GameLoopTest, AnAdvertBeforeTheCameraPanIsWaitedFor) {
    remote->values["ad_before_stage_transition"] = true;
    BootToTitle(1);
    StartPlaying();
    Stage().SetClear(true);
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    EXPECT_EQ(Ads().stageClearRequests, 1);
}

// No frame runs between Retry and the checks, so the event, the advert request and the return to
// Ready all happen within the call. The level stays at 5.
TEST_F(GameLoopTest, RetryReplaysTheLevelWithItsAdvertAndEvent) {
    BootToTitle(5);
    StartPlaying();
    Manager().Retry();
    EXPECT_EQ(Analytics().playAgainEvents, 1);
    EXPECT_EQ(Ads().stageClearRequests, 1);
    EXPECT_EQ(Manager().CurrentLevel(), 5);
    EXPECT_EQ(Manager().CurrentState(), GameState::Ready);
}

}  // namespace

namespace {

// Until the real policy is plugged in, screens play through the stand-in's rewarded video: one
// answer, on a later frame, never inside the call.
TEST_F(GameLoopTest, StandInRewardVideoAnswersOnceOnALaterFrame) {
    BootToTitle();
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "pays out" : "fails");
        Ads().rewardSucceeds = succeeds;
        int successes = 0, failures = 0;
        EXPECT_TRUE(Ads().IsRewardVideoLoaded());
        Ads().ShowRewardVideo("SkipLevel", [&] { ++successes; }, [&] { ++failures; });
        // Neither callback may run inside the call, so the sum is still zero here.
        EXPECT_EQ(successes + failures, 0);
        Frames(3);
        // Counters are used instead of flags so that a second answer, or both answers together,
        // would fail the test.
        EXPECT_EQ(successes, succeeds ? 1 : 0);
        EXPECT_EQ(failures, succeeds ? 0 : 1);
    }
    EXPECT_EQ(Ads().lastRewardKey, "SkipLevel");
}

}  // namespace
