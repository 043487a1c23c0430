/*
 * Boots the game with its real screens and works the settings menu and the debug panel through
 * their own controls. The menu tests install audio and vibration doubles in GameConfig, press or
 * set a switch, let a fixed number of frames pass, and then read the knob, the colours and the
 * doubles. The debug panel tests turn on an option before booting, because the panels are chosen
 * during boot, and check what closing the panel does to the level, the stage pattern and the ads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/game_config.h"
#include "game/screens/panels/config_menu.h"
#include "game/screens/panels/debug_panel.h"
#include "tests/game/screens/panels/screens_fixture.h"

namespace {

// Counts the confirmation pulses that could be felt: those given while vibration was on.
class CountingVibration final : public flow::IVibrationSwitch {
public:
    bool Enable() const override { return enabled; }
    void SetEnable(bool enable) override { enabled = enable; }
    // The conditional picks which counter to raise, so a pulse given before vibration is switched
    // on lands in lost and exposes a wrong order of the two calls.
    void ImpactMedium() override { (enabled ? felt : lost) += 1; }
    bool enabled = false;
    int felt = 0;
    int lost = 0;
};

// Starts on while the vibration double starts off, so a freshly opened menu has one switch in each
// position.
class FakeAudio final : public flow::IAudioSwitch {
public:
    bool IsAvailable() const override { return available; }
    void SetEnable(bool enable) override { available = enable; }
    bool available = true;
};

// The menu over switches of the test's own; it opens once (showing their values) and is left open.
class SettingsMenu : public ScreensFixture {
protected:
    void Boot() {
        BootScreens(1);
        menu = scene->FindObjectOfType<QuillonUtilities::ConfigMenu>(true);
        ASSERT_TRUE(menu);
        // The doubles go in before Show, since the switches take their positions from the
        // installed values when the menu opens.
        GameConfig::Instance().Install(audio, vibration);
        menu->Show();
        Frames(35);
    }
    ToggleSwitch& SwitchOf(ConfigValueName name) const {
        for (const auto& b : menu->configButtons) {
            if (b->valueName == name) return *b->toggleSwitch;
        }
        // Throwing ends the test with a clear failure, where a reference made from nothing would
        // be undefined behaviour.
        throw std::runtime_error("no switch");
    }
    static glm::vec2 Knob(ToggleSwitch& s) { return s.circle->GetRectTransform().AnchoredPosition(); }
    static glm::vec2 OffPlace(ToggleSwitch& s) { return s.unselectCirclePositionTransform->AnchoredPosition(); }
    bool MenuShown() const { return menu->configPanel->GetGameObject().FindChild("Content")->ActiveSelf(); }

    // Points into the current scene. Another boot replaces that scene, so Boot looks the menu up
    // again each time.
    QuillonUtilities::ConfigMenu* menu = nullptr;
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::shared_ptr<CountingVibration> vibration = std::make_shared<CountingVibration>();
};

TEST_F(SettingsMenu, TheGearOpensTheMenuWithoutStartingTheGameAndTheSwitchSlides) {
    Boot();
    ToggleSwitch& sound = SwitchOf(ConfigValueName::AudioEnable);
    const glm::vec2 on = Knob(sound);
    const engine::Color onColor = sound.bg->GetColor();
    // Boot leaves the menu open, so it is closed first to give the gear something to open.
    menu->Hide();
    Frames(15);
    EXPECT_FALSE(MenuShown());
    Press(menu->showButton.Get());
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Manager().CurrentState(), GameState::Ready) << "the press on the gear is no start";

    sound.button->OnClickEvent.Raise();
    // Four frames fall inside the nine-frame slide, so the knob must be strictly between its two
    // places. The ten that follow take it past the end.
    Frames(4);
    EXPECT_TRUE(sound.IsAnimating());
    const float x = Knob(sound).x;
    EXPECT_LT(x, on.x);
    EXPECT_GT(x, OffPlace(sound).x) << "halfway after 4 of 9 frames";
    Frames(10);
    EXPECT_EQ(Knob(sound), OffPlace(sound));
    EXPECT_EQ(sound.bg->GetColor(), sound.unSelectedCircleColor);
    EXPECT_FALSE(audio->available) << "switched through the configuration";

    sound.button->OnClickEvent.Raise();
    Frames(12);
    EXPECT_EQ(Knob(sound), on);
    EXPECT_EQ(sound.bg->GetColor(), onColor);
}

TEST_F(SettingsMenu, ASwitchToggledWhileHiddenOrHiddenMidSlideEndsAtItsEnd) {
    Boot();
    ToggleSwitch& sound = SwitchOf(ConfigValueName::AudioEnable);
    const glm::vec2 on = Knob(sound);
    menu->Hide();
    Frames(15);
    sound.SetIsOn(false);  // the menu is closed
    EXPECT_FALSE(sound.IsAnimating());
    EXPECT_EQ(Knob(sound), OffPlace(sound));
    EXPECT_EQ(sound.bg->GetColor(), sound.unSelectedCircleColor);

    // The stored value is set off directly, so the reopened menu has an off value to show
    // regardless of the earlier SetIsOn.
    audio->available = false;
    menu->Show();
    Frames(30);
    EXPECT_EQ(Knob(sound), OffPlace(sound)) << "the stored value is off too";
    sound.SetIsOn(true);
    Frames(3);
    // Turns the content off three frames into the slide without going through Hide. No frame runs
    // before the check, so the knob has to jump to its end at once.
    menu->configPanel->GetGameObject().FindChild("Content")->SetActive(false);
    EXPECT_EQ(Knob(sound), on) << "no knob left halfway";
}

TEST_F(SettingsMenu, SwitchingVibrationOnGivesOnePulseFeltHoweverOftenTheMenuOpened) {
    Boot();
    // Repeated openings would show up as several pulses for one press if each of them added
    // another listener to the switch.
    for (int i = 0; i < 4; ++i) {
        menu->Show();
        Frames(35);
        menu->Hide();
        Frames(15);
    }
    menu->Show();
    Frames(35);
    ToggleSwitch& toggle = SwitchOf(ConfigValueName::UseVibration);
    EXPECT_FALSE(toggle.IsOn()) << "shows the stored value";
    toggle.button->OnClickEvent.Raise();
    Frames(2);
    EXPECT_TRUE(vibration->enabled);
    EXPECT_EQ(vibration->felt, 1);
    EXPECT_EQ(vibration->lost, 0);
    toggle.button->OnClickEvent.Raise();
    Frames(2);
    EXPECT_FALSE(vibration->enabled);
    EXPECT_EQ(vibration->felt, 1) << "no pulse when switching off";
}

TEST_F(SettingsMenu, TheDebugPanelIsBuiltOnlyWithTheDebugSwitch) {
    Boot();
    EXPECT_EQ(scene->FindObjectOfType<DebugPanel>(true), nullptr);
    screenOptions.debugPanel = true;
    Boot();
    EXPECT_NE(scene->FindObjectOfType<DebugPanel>(true), nullptr);
}

struct LevelCase {
    const char* text;
    int level;  // 0: the level stays
};

class DebugLevels : public SettingsMenu, public testing::WithParamInterface<LevelCase> {};

TEST_P(DebugLevels, ClosingAppliesThePatternAndAdsAndRestartsAtAValidLevelOnly) {
    screenOptions.debugPanel = true;
    BootScreens(3);
    DebugPanel& panel = *scene->FindObjectOfType<DebugPanel>(true);
    panel.Activate();
    Frames(35);
    EXPECT_EQ(panel.stageLevelInput->GetText(), "3");
    EXPECT_EQ(panel.stagePatternDropDown->CaptionText(), "Default");
    EXPECT_FALSE(panel.noAds->IsOn());
    // Any text, as a field of another kind would hold.
    panel.stageLevelInput->SetContentType(engine::TextField::ContentType::Standard);
    panel.stageLevelInput->SetText(GetParam().text);
    panel.noAds->SetIsOn(true);
    // Taken just before closing, so the later comparison counts only the pattern application
    // caused by Deactivate.
    const int applied = Generator().PatternApplications();
    // Drops the lines logged during boot, so a match further down can only come from closing the
    // panel.
    engine::Log::ClearCapture();
    panel.Deactivate();
    Frames(5);

    // With "12" the game restarts at 12. With "abc" the case holds 0, so level 3 from the boot
    // must remain and a refusal must be logged.
    const int expected = GetParam().level ? GetParam().level : 3;
    EXPECT_EQ(Manager().CurrentLevel(), expected);
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), expected);
    EXPECT_EQ(Generator().PatternApplications(), applied + 1);
    EXPECT_EQ(Generator().CurrentStagePatternID(), "Default");
    EXPECT_FALSE(Ads().IsAvailable());
    bool logged = false;
    for (const auto& line : engine::Log::Captured()) logged = logged || line.text.find("debug panel: the level") != std::string::npos;
    EXPECT_EQ(logged, GetParam().level == 0);
    RunUntil([&] { return Manager().CurrentState() == GameState::Ready; });
}

// The refused texts cover empty, zero, non-numeric and negative input, a number that fits an int
// but is still refused (1000001), and one too large for 32 bits (99999999999).
INSTANTIATE_TEST_SUITE_P(Table, DebugLevels,
                         testing::Values(LevelCase{"12", 12}, LevelCase{"", 0}, LevelCase{"0", 0}, LevelCase{"abc", 0}, LevelCase{"-4", 0},
                                         LevelCase{"1000001", 0}, LevelCase{"99999999999", 0}));

}  // namespace
