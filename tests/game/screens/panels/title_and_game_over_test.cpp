/*
 * Boots the game's screens at a chosen level, steps them a number of frames and checks what the
 * title and game-over panels show and what their buttons lead to. A test boots before it touches a
 * panel, and calls StartPlaying next when it needs a stage in play. Remote values and the language
 * override are shared state, set ahead of the boot they are meant for. Buttons start work that
 * ends some frames later, so the tests either step a fixed count or run until the level, the state
 * or a button's visibility has changed. The last test calls LevelLabel directly and needs no
 * scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/system_language.h"
#include "game/screens/panels/in_game_panel.h"
#include "game/screens/panels/level_label.h"
#include "tests/game/screens/panels/screens_fixture.h"

namespace {

using engine::SystemLanguage;

class TitleScreen : public ScreensFixture {
protected:
    // The override is set through a free function, not on the fixture, so it would outlive the
    // test; clearing it keeps one case's language from reaching the next test.
    void TearDown() override { engine::SetSystemLanguageOverride(std::nullopt); }
    std::string LevelText() const { return Title().currentLevelText->GetText(); }
};

struct LabelCase {
    SystemLanguage lang;
    bool levelSystem;
    int level;
    const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the level and text on a
// failure, in place of the raw bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << "level " << c.level << ": \"" << c.text << "\""; }

class LevelLabels : public TitleScreen, public testing::WithParamInterface<LabelCase> {};

TEST_P(LevelLabels, TheTitleShowsTheDisplayedLevelInTheLanguage) {
    const LabelCase c = GetParam();
    engine::SetSystemLanguageOverride(c.lang);
    remote->values["use_level_system"] = c.levelSystem;
    // Language and remote value are in place before the boot, so the label is checked as it first
    // appears and not after a later refresh.
    BootScreens(c.level);
    EXPECT_EQ(LevelText(), c.text);
}

// With the level system on, the expected numbers fit groups of four levels: 4 gives 1, 5 gives 2,
// and 9 gives (9 - 1) / 4 + 1 = 3. With it off the level is shown unchanged. Traditional Chinese
// expects the English wording, unlike Simplified Chinese.
INSTANTIATE_TEST_SUITE_P(Table, LevelLabels,
                         testing::Values(LabelCase{SystemLanguage::English, true, 4, "Level 1"}, LabelCase{SystemLanguage::English, true, 5, "Level 2"},
                                         LabelCase{SystemLanguage::English, false, 5, "Level 5"},
                                         LabelCase{SystemLanguage::Japanese, true, 9, "レベル 3"},
                                         LabelCase{SystemLanguage::ChineseSimplified, true, 5, "关卡 2"},
                                         LabelCase{SystemLanguage::ChineseTraditional, false, 7, "Level 7"}),
                         [](const testing::TestParamInfo<LabelCase>& info) {
                             // Test names must be unique and free of spaces. Level 5 occurs three
                             // times in the table, so the index tells those apart: Case1Level5,
                             // Case2Level5, Case4Level5.
                             return "Case" + std::to_string(info.index) + "Level" + std::to_string(info.param.level);
                         });

// The black cover at activation: not when the camera pans in with ads-after-moving on.
TEST_F(TitleScreen, BlackCoverTruthTable) {
    BootScreens();
    struct Row {
        bool adAfterMoving, moveCamera, cover;
    };
    // The cover stays away only when both flags are true. They are set before Activate because the
    // choice is made at activation.
    for (const Row r : {Row{false, false, true}, Row{false, true, true}, Row{true, false, true}, Row{true, true, false}}) {
        Manager().IsAdAfterShowNextStage = r.adAfterMoving;
        Manager().IsMoveCamera = r.moveCamera;
        Title().Activate();
        EXPECT_EQ(Title().blackPanel->GetGameObject().ActiveInHierarchy(), r.cover) << r.adAfterMoving << r.moveCamera;
        // The wait lets the fade finish, and so also starts the next row with the cover gone.
        Frames(40);
        EXPECT_FALSE(Title().blackPanel->GetGameObject().ActiveInHierarchy()) << "faded once the game is ready";
    }
}

TEST_F(TitleScreen, TheSkinButtonSlidesInFromLevel5AndAnUnknownTypeShowsNone) {
    BootScreens(4);
    // Waiting before the check makes the absence count: a button that was merely late to appear
    // would show up within these frames.
    Frames(60);
    EXPECT_FALSE(Title().TransSkinViewerButton()->GetGameObject().ActiveInHierarchy());
    Manager().ChangeLevel(5);
    Frames(90);
    ASSERT_TRUE(Title().TransSkinViewerButton());
    EXPECT_TRUE(Title().TransSkinViewerButton()->GetGameObject().ActiveInHierarchy());
    // An exact match means the slide has ended by now; a button still moving would be off this
    // position.
    EXPECT_EQ(Title().TransSkinViewerButton()->GetRectTransform().AnchoredPosition(), glm::vec2(100, -388));
    EXPECT_FALSE(Title().skinUnlockNotifications[0]->IsAnimating()) << "fewer coins than the skin price";

    // No button has type 5, so after the second boot the getter must return null, the whole list
    // must stay hidden and the log must name the type.
    remote->values["skin_button_type"] = 5;
    BootScreens(5);
    Frames(90);
    EXPECT_EQ(Title().TransSkinViewerButton(), nullptr);
    for (const auto& b : Title().transSkinViewerButtons) EXPECT_FALSE(b->GetGameObject().ActiveInHierarchy());
    bool logged = false;
    for (const auto& line : engine::Log::Captured()) logged = logged || line.text.find("no skin button of type 5") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(TitleScreen, TheSkipButtonSlidesIn20SecondsIntoAStageAndAWatchedVideoSkipsIt) {
    BootScreens(2);
    StartPlaying();
    auto& inGame = dynamic_cast<InGamePanel&>(*Switcher().GetPanel(PanelType::InGame));
    // Taken at 60 frames a second, 19 s and then 21 s bracket the 20 s mark, with the second step
    // leaving time for the slide itself.
    Frames(19 * 60);
    EXPECT_FALSE(inGame.skipButton->IsShownPosition());
    Frames(2 * 60);
    EXPECT_TRUE(inGame.skipButton->IsShownPosition());
    Press(inGame.skipButton->Button());
    EXPECT_FALSE(inGame.skipButton->IsShownPosition()) << "back off-screen at the press";
    RunUntil([&] { return Manager().CurrentLevel() == 3; });
    EXPECT_EQ(Ads().lastRewardKey, "SkipLevel");
    EXPECT_TRUE(Manager().IsSkipStage);
}

class GameOverScreen : public ScreensFixture {};

TEST_F(GameOverScreen, RestartPlaysTheSameLevelAgainAndASkipClearsIt) {
    BootScreens(2);
    StartPlaying();
    // Setting the flag on the stage replaces playing until it is lost; the flow then brings up the
    // panel by itself.
    Generator().CurrentStage()->SetGameOver(true);
    RunUntil([&] { return Visible(Over().tapToRestartButton.Get()); });
    Press(Over().tapToRestartButton.Get());
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
    EXPECT_EQ(Manager().CurrentLevel(), 2);

    StartPlaying();
    Generator().CurrentStage()->SetGameOver(true);
    RunUntil([&] { return Visible(Over().skipButton.Get()); });
    Press(Over().skipButton.Get());
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; }, 600);
    EXPECT_EQ(Manager().CurrentLevel(), 3);
    // The count is read after both rounds, so 1 also shows that the restart asked for no rewarded
    // ad.
    EXPECT_EQ(Ads().rewardRequests, 1);
}

TEST_F(GameOverScreen, TheContinueOfferReportsOneAnswer) {
    BootScreens(2);
    Switcher().SwitchPanel(PanelType::GameOver);
    std::vector<ContinueRequestType> answers;
    // Runs out: TimeOut, once.
    engine::RoutineHandle offer = Manager().StartRoutine(Over().SuggestContinue([&](ContinueRequestType a) { answers.push_back(a); }));
    // 360 frames run well past the countdown, so a second TimeOut would be caught by comparing the
    // whole list.
    Frames(6 * 60);
    EXPECT_EQ(answers, std::vector<ContinueRequestType>{ContinueRequestType::TimeOut});
    EXPECT_FALSE(offer.IsRunning());
    // A press on the countdown's last frame: the press, alone.
    answers.clear();
    Manager().StartRoutine(Over().SuggestContinue([&](ContinueRequestType a) { answers.push_back(a); }));
    // One frame short of 300, so the press and the end of the countdown fall next to each other
    // and could both answer; the ten frames after it would reveal a second answer.
    Frames(299);
    Over().continueButton->OnClickEvent.Raise();
    Frames(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], ContinueRequestType::Continue);
    EXPECT_FALSE(Over().continueButton->GetGameObject().ActiveInHierarchy());
}

TEST(LevelLabel, OneFormPerLanguage) {
    EXPECT_EQ(LevelLabel(3, SystemLanguage::English), "Level 3");
    EXPECT_EQ(LevelLabel(3, SystemLanguage::Japanese), "レベル 3");
    EXPECT_EQ(LevelLabel(3, SystemLanguage::ChineseSimplified), "关卡 3");
}

}  // namespace
