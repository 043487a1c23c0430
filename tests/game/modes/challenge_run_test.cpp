// The challenge mode as the game plays it, in a headless run: unlocking, the start video, the
// timer and its pauses, a time-out with more time bought or declined, the best time and the
// reward, and what is stored across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/exit_status.h"
#include "app/run_session.h"
#include "app/scene_setup.h"
#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/platform/wall_clock.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/resources.h"
#include "game/economy/my_user_data_manager.h"
#include "game/flow/my_game_manager.h"
#include "game/flow/stage_facade.h"
#include "game/framework/store/rate_dialog.h"
#include "game/framework/store/rate_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/challenge_menu.h"
#include "game/modes/challenge_panels.h"
#include "game/modes/challenge_timer.h"

namespace {

// Opens a headless session of the game on a temporary folder and plays the challenge mode through
// its own menu, panels, timer and advert services. SetUp prepares the folder and the remote
// answer, Open starts a session at a given level, and the tests then raise button clicks and step
// frames until a condition holds. Open has to come before the static accessors are used. The saved
// data stays in the folder for the length of a test, so a second Open acts as a restart, and
// references into the first session are not used after it.
class ChallengeRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The process id and the test name keep runs that go on side by side from sharing saved
        // data.
        folder = std::filesystem::temp_directory_path() / ("wattway-challenge-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left, since old progress would
        // change the results.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The shipped remote answer, with the mode switched on.
        std::ifstream in(engine::Resources::ContentPath("settings/remote_config.json"));
        nlohmann::json remote = nlohmann::json::parse(in);
        remote["is_available_challengemode"] = true;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Open passes its path on.
        std::ofstream(folder / "remote.json") << remote.dump();
    }
    void TearDown() override {
        // The session ends before its folder is deleted, so it cannot still be using the files
        // there.
        run.reset();
        std::filesystem::remove_all(folder);
    }

    // Opens the game at `level` and waits until its first stage waits on the title.
    void Open(int level, const std::string& ads = "viewer=watch") {
        // Without this the old session would live until the assignment below, and two sessions
        // would share one data folder while the new one opens.
        run.reset();
        app::Arguments args;
        args.headless = true;
        args.level = level;
        // The same path for each Open of a test, which is what carries progress over a restart.
        args.dataDir = (folder / "data").string();
        args.remoteConfig = (folder / "remote.json").string();
        args.ads = ads;
        int status = app::kExitOk;
        run = app::RunSession::Open(args, app::RunMode::Headless, status);
        ASSERT_TRUE(run);
        ASSERT_TRUE(RunUntil([] { return Game().IsInitialized() && Game().CurrentState() == GameState::Ready; }, 600));
        // Level 21 offers the rating dialog over its title: "Later", once it takes presses.
        using VedazEvarav::Store::RateManager;
        if (RateManager::Instance().LiveDialog()) {
            ASSERT_TRUE(RunUntil([] { return RateManager::Instance().LiveDialog()->IsAvailable(); }, 60));
            RateManager::Instance().LiveDialog()->PostponeToRate();
            Frames(1);
        }
    }
    // One frame as the headless loop runs it: the wall clock (which the ad network's latencies
    // read) goes on with the game.
    void Step() {
        // The clock moves first and by the same step, so code that reads it during the frame sees
        // the new time. If it stood still, the waits for adverts would run to their limits.
        run->Clock().Advance(engine::FrameTime::kFrameSeconds);
        run->Scene().RunFrame(engine::FrameTime::kFrameSeconds);
    }
    // The condition is checked before each step, so one that already holds costs no frame.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        // Checks once more, so that a condition met on the very last allowed frame still counts.
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void Script(const std::string& steps) {
        auto parsed = engine::ParseInputScript(nlohmann::json::parse(steps), app::ScriptSteps());
        // The parse result may hold something other than a script, and std::get below would then
        // throw.
        ASSERT_TRUE(std::holds_alternative<engine::InputScript>(parsed));
        // This only adds the source; the steps play as later frames are run.
        run->Scene().GetSystem<engine::InputSystem>()->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(parsed))));
    }

    static MyGameManager& Game() { return *MyGameManager::Instance(); }
    static ChallengeManager& Challenges() { return *ChallengeManager::Instance(); }
    static ChallengeTimer& Timer() { return *ChallengeTimer::Instance(); }
    static std::string StageId() {
        // Either the facade or its current stage may be null, and the name is then empty.
        flow::IStageData* stage = Game().Stage() ? Game().Stage()->CurrentStage() : nullptr;
        return stage ? stage->Name() : std::string();
    }
    // The simulated network takes a few seconds to fill a rewarded video.
    void WaitForVideo() { ASSERT_TRUE(RunUntil([] { return Game().Services().adPolicy->IsRewardVideoLoaded(); }, 1200)); }
    // Starts the first challenge from its menu item and waits for the countdown.
    void StartFirstChallenge() {
        // The start depends on a rewarded video, so one has to be loaded before the button is
        // pressed.
        WaitForVideo();
        Challenges().menu->Open();
        // Raises the click event directly, without a touch at a screen position.
        Challenges().menu->items[0]->button->OnClickEvent.Raise();
        // The limit of 900 frames, 15 seconds, leaves room for the video and the count-in that
        // come before the countdown.
        ASSERT_TRUE(RunUntil([] { return Timer().IsCounting(); }, 900));
    }

    std::filesystem::path folder;
    std::unique_ptr<app::RunSession> run;
};

TEST_F(ChallengeRun, AChallengeOpensOnceItsStagesAreClearedAndIsOfferedRightThen) {
    Open(20);
    // An unlock level of 20 means that level 20 must be cleared: the challenge is still locked at
    // 20 and open at 21.
    ASSERT_EQ(Challenges().ChallengeDataList.front()->UnlockLevel(), 20);
    Challenges().menu->Open();
    ChallengeMenuItem& item = *Challenges().menu->items.front();
    EXPECT_EQ(item.buttonText->GetText(), "Reach Level 6");
    EXPECT_EQ(item.buttonText2->GetText(), "Reach Level 6");
    EXPECT_FALSE(item.button->Interactable());
    EXPECT_TRUE(item.lockImage->ActiveSelf());
    EXPECT_EQ(Challenges().GetCurrentUnlockChallenge(20), nullptr);
    EXPECT_FALSE(Challenges().HasNotPlayChallenge(20));

    Open(21);
    Challenges().menu->Open();
    EXPECT_EQ(Challenges().menu->items.front()->buttonText->GetText(), "START");
    EXPECT_TRUE(Challenges().menu->items.front()->button->Interactable());
    EXPECT_EQ(Challenges().GetCurrentUnlockChallenge(21), Challenges().ChallengeDataList.front());
    // The offer is tied to the exact level 21. At 22 it is gone, though the challenge still counts
    // as not yet played.
    EXPECT_EQ(Challenges().GetCurrentUnlockChallenge(22), nullptr);
    EXPECT_TRUE(Challenges().HasNotPlayChallenge(22));
}

TEST_F(ChallengeRun, AStartVideoNotWatchedLeavesNormalPlayUntouched) {
    Open(21, "viewer=skip");
    // With a video ready, the result below comes from the viewer skipping it and not from the lack
    // of one.
    WaitForVideo();
    const std::string levelStage = StageId();
    Challenges().menu->Open();
    Challenges().menu->items[0]->button->OnClickEvent.Raise();
    // Ten seconds, so that a start that came late would still be noticed.
    Frames(600);
    EXPECT_FALSE(Challenges().IsChallengeMode);
    EXPECT_FALSE(Challenges().HoldsStage());
    EXPECT_FALSE(Timer().IsCountingIn() || Timer().IsCounting());
    EXPECT_EQ(StageId(), levelStage);
    EXPECT_EQ(Game().CurrentLevel(), 21);
    EXPECT_TRUE(Challenges().menu->IsShown());
}

TEST_F(ChallengeRun, TheRunPlaysTheChallengesStagesOnItsFloorAndAdvertsDoNotCount) {
    Open(21);
    StartFirstChallenge();
    EXPECT_TRUE(Challenges().IsChallengeMode);
    EXPECT_FALSE(Challenges().menu->IsShown());
    EXPECT_EQ(StageId(), "challenge1_1");
    EXPECT_EQ(Game().CurrentLevel(), 21);
    EXPECT_NEAR(Timer().timer, 90.0f, 0.05f);
    EXPECT_EQ(Timer().timerText->GetText(), "1:30");
    EXPECT_FALSE(Timer().levelText->ActiveSelf());
    Frames(60);
    const float left = Timer().timer;
    EXPECT_NEAR(left, 89.0f, 0.05f);
    // A rewarded video of 5 s: the countdown stands still while it is on screen.
    WaitForVideo();
    // Read after the wait, because the countdown goes on while the video loads.
    const float beforeAd = Timer().timer;
    bool answered = false;
    // Both callbacks set the flag, so the wait ends whichever way the video is answered.
    Game().Services().adPolicy->ShowRewardVideo("GetCoin", [&] { answered = true; }, [&] { answered = true; });
    // The pause is in force as soon as the call returns, before another frame is run.
    EXPECT_TRUE(Timer().IsPose);
    ASSERT_TRUE(RunUntil([&] { return answered; }, 900));
    EXPECT_FALSE(Timer().IsPose);
    // Had the countdown gone on, the 5 seconds of video would be missing here; the tolerance is
    // about three frames.
    EXPECT_NEAR(Timer().timer, beforeAd, 0.05f);
    // A game over keeps the run and its countdown going, on the same stage.
    Game().OnGameOver();
    Frames(30);
    EXPECT_TRUE(Challenges().IsChallengeMode);
    // The 30 frames are half a second, so a running countdown must have lost more than 0.4.
    EXPECT_LT(Timer().timer, beforeAd - 0.4f);
}

TEST_F(ChallengeRun, ATimeOutHoldsTheStageUntilMoreTimeIsBoughtOrDeclined) {
    Open(21);
    StartFirstChallenge();
    // The tap starts play, taking the stage out of its waiting state, so that the time-out happens
    // in the middle of a game.
    Script(R"([{"wait": "frames:5"}, {"tap": [540, 150]}])");
    ASSERT_TRUE(RunUntil([] { return Game().CurrentState() == GameState::InGame; }, 120));
    // Three frames' worth of time, which the five frames below use up.
    Timer().timer = 0.05f;
    Frames(5);
    EXPECT_FALSE(Challenges().IsChallengeMode);
    // After a time-out the mode is off but its stage is still held. The two flags differ until the
    // player answers the panel.
    EXPECT_TRUE(Challenges().HoldsStage());
    EXPECT_TRUE(Challenges().failedPanel->IsShown());
    EXPECT_EQ(Challenges().failedPanel->addTime->GetText(), "Add30Sec?");
    // Behind the panel the stage counts for nothing: a skip there adds no level.
    Game().StageSkip();
    Frames(10);
    EXPECT_EQ(Game().CurrentLevel(), 21);
    EXPECT_EQ(Game().CurrentState(), GameState::InGame);

    // Bought: the run goes on from what was left.
    WaitForVideo();
    const float left = Timer().timer;
    Challenges().failedPanel->okButton->OnClickEvent.Raise();
    ASSERT_TRUE(RunUntil([] { return Challenges().IsChallengeMode; }, 900));
    EXPECT_NEAR(Timer().timer, left + 30.0f, 0.05f);
    EXPECT_EQ(StageId(), "challenge1_1");

    // Declined the next time: back to the level's own stage, at the same level.
    Timer().timer = 0.05f;
    Frames(5);
    ASSERT_TRUE(Challenges().failedPanel->IsShown());
    Challenges().failedPanel->noButton->OnClickEvent.Raise();
    ASSERT_TRUE(RunUntil([] { return !Challenges().HoldsStage(); }, 900));
    Frames(5);
    // rfind from position 0 gives 0 only when the name begins with "challenge", so this checks
    // that a different stage is up.
    EXPECT_NE(StageId().rfind("challenge", 0), 0u);
    EXPECT_EQ(Game().CurrentLevel(), 21);
}

TEST_F(ChallengeRun, AnAddTimeVideoNotWatchedActsAsNo) {
    Open(21);
    StartFirstChallenge();
    Timer().timer = 0.05f;
    Frames(5);
    ASSERT_TRUE(Challenges().failedPanel->IsShown());
    // The viewer changes only now, because the video that started the run had to be watched.
    Script(R"([{"ads": "viewer=skip"}])");
    WaitForVideo();
    Challenges().failedPanel->okButton->OnClickEvent.Raise();
    ASSERT_TRUE(RunUntil([] { return !Challenges().HoldsStage(); }, 900));
    EXPECT_FALSE(Challenges().IsChallengeMode);
    Frames(5);
    EXPECT_NE(StageId().rfind("challenge", 0), 0u);
}

TEST_F(ChallengeRun, TheBestTimeOnlyImprovesTheRewardIsPaidOnceAndBothSurviveARestart) {
    Open(21);
    MyUserDataManager& coins = *MyUserDataManager::Instance();
    // Coins are compared with this starting balance, so the test does not depend on what a new
    // player owns.
    const int before = coins.CurrentCoinNum();
    ChallengeData& data = *Challenges().ChallengeDataList.front();
    // Ends a run without playing it: it sets the challenge and the elapsed time, completes the
    // mode, and returns the reward shown on the panel.
    const auto complete = [&](float seconds) -> std::string {
        // No run was started here, so the challenge being completed has to be set by hand.
        Challenges().CurrentData = Challenges().ChallengeDataList.front();
        Timer().elapsedTime = seconds;
        Challenges().CompleteChallengeMode();
        EXPECT_TRUE(Challenges().completedPanel->IsShown());
        const std::string shown = Challenges().completedPanel->rewardValue->GetText();
        Challenges().completedPanel->okButton->OnClickEvent.Raise();
        Challenges().completedPanel->okButton->OnClickEvent.Raise();  // a second press pays nothing more
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // returns a string.
        EXPECT_TRUE(RunUntil([] { return !Challenges().completedPanel->IsShown(); }, 600));
        Frames(30);
        return shown;
    };
    EXPECT_EQ(complete(50.0f), "1000");
    EXPECT_FLOAT_EQ(data.ClearTime(), 50.0f);
    EXPECT_TRUE(data.IsCompleted());
    EXPECT_EQ(coins.CurrentCoinNum(), before + 1000);
    // 60 seconds is slower than the stored 50, so the best time stays and no reward is shown.
    EXPECT_EQ(complete(60.0f), "0");
    EXPECT_FLOAT_EQ(data.ClearTime(), 50.0f);
    // 40 seconds replaces the 50, yet the reward was already paid by the first completion.
    EXPECT_EQ(complete(40.0f), "0");
    EXPECT_FLOAT_EQ(data.ClearTime(), 40.0f);
    EXPECT_EQ(coins.CurrentCoinNum(), before + 1000);
    EXPECT_EQ(Game().CurrentLevel(), 21);

    // Read at start-up, before any menu opened.
    Open(21);
    EXPECT_FALSE(Challenges().HasNotPlayChallenge(21));
    EXPECT_FLOAT_EQ(Challenges().ChallengeDataList.front()->ClearTime(), 40.0f);
    Challenges().menu->Open();
    EXPECT_EQ(Challenges().menu->items.front()->clearTime->GetText(), "0:40");
    EXPECT_TRUE(Challenges().menu->items.front()->completeImage->ActiveSelf());
}

TEST(ChallengeTimerColour, RedBelowFiveSeconds) {
    const engine::Color red(1, 0, 0, 1), white(1, 1, 1, 1);
    // The limit itself is excluded: 4.9 is red, while exactly 5.0 is still white.
    EXPECT_EQ(ChallengeTimer::TimerColor(4.9f), red);
    EXPECT_EQ(ChallengeTimer::TimerColor(0.1f), red);
    EXPECT_EQ(ChallengeTimer::TimerColor(5.0f), white);
    EXPECT_EQ(ChallengeTimer::TimerColor(59.9f), white);
}

}  // namespace
