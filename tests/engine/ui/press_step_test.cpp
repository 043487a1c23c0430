// The runner's "press" step: a real touch on an interface element found by its path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_script_steps.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Puts a clickable "Retry" button at Canvas/Panel/Retry and counts its clicks. The UiFixture base
// is built first, so the scene and its canvas exist before `input` and the constructor use them.
// The listener captures `this`, so a PressRun must stay where it was made and not be copied.
struct PressRun : UiFixture {
    InputSystem& input = scene.AddSystem(std::make_unique<InputSystem>());
    int clicks = 0;
    Button* button = nullptr;

    PressRun() {
        Log::SetEchoToStderr(false);
        GameObject& panel = scene.CreateObject("Panel", &root);
        GameObject& b = Box("Retry", {300, 800}, {200, 100}, &panel);
        button = &b.AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
    }
    // Parses `text` with the built-in steps plus the interface ones and hands the player to the
    // input system, which owns it from then on; the reference is for asking Finished(). std::get
    // throws if the script does not parse, so a mistyped script fails the test at once. The
    // registry goes when this returns while the player runs on, so a parsed script has to work
    // without it.
    ScriptPlayer& Play(const std::string& text) {
        ScriptStepRegistry registry = ScriptStepRegistry::WithBuiltIns();
        RegisterUiScriptSteps(registry);
        auto parsed = ParseInputScript(std::string_view(text), registry);
        auto& script = std::get<InputScript>(parsed);
        return static_cast<ScriptPlayer&>(input.AddSource(std::make_unique<ScriptPlayer>(std::move(script))));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
};

TEST(PressStep, ClicksTheButtonAtItsPathOnceItTakesPresses) {
    PressRun run;
    run.button->SetInteractable(false);  // a panel still coming in
    ScriptPlayer& player = run.Play(R"([{"press": "Canvas/Panel/Retry"}])");
    // The element exists but does not take presses yet, so the step has to keep waiting, neither
    // clicking nor finishing.
    run.Frames(20);
    EXPECT_EQ(run.clicks, 0);
    EXPECT_FALSE(player.Finished());
    run.button->SetInteractable(true);
    run.Frames(5);
    EXPECT_EQ(run.clicks, 1);
    EXPECT_TRUE(player.Finished());
}

TEST(PressStep, AnElementCoveredByAnotherIsNotClicked) {
    PressRun run;
    run.Box("Cover", {300, 800}, {400, 400});  // drawn later, so on top
    // The touch goes to whatever is on top at that point, here the 400 by 400 cover around the
    // same centre as the 200 by 100 button. The step still ends, so a covered element does not
    // hold up the script.
    ScriptPlayer& player = run.Play(R"([{"press": "Canvas/Panel/Retry", "frames": 3}])");
    run.Frames(10);
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(run.clicks, 0);
}

TEST(PressStep, AMissingElementIsSkippedWithAWarningAfterItsWait) {
    PressRun run;
    // The capture is shared by the whole process, so lines from earlier tests are dropped before
    // the count below.
    Log::ClearCapture();
    ScriptPlayer& player = run.Play(R"([{"press": "Canvas/Panel/Nothing"}, {"press": "Canvas/Panel/Retry"}])");
    // The missing element still holds the script up after 250 frames. Within 60 more it is given
    // up and the second press has run to its end, which the one click proves.
    run.Frames(250);
    EXPECT_FALSE(player.Finished());
    run.Frames(60);
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(run.clicks, 1);
    int warned = 0;
    for (const auto& line : Log::Captured()) warned += line.text == "press: no interface element ready at Canvas/Panel/Nothing";
    // Exactly one: the warning comes when the wait ends, not on each frame of it.
    EXPECT_EQ(warned, 1);
}

TEST(PressStep, BadStepsAreScriptErrors) {
    ScriptStepRegistry registry = ScriptStepRegistry::WithBuiltIns();
    RegisterUiScriptSteps(registry);
    // Each case pairs a bad step with the field its error must name: an empty path, a path that is
    // a number, and a touch of zero frames. The quotes are part of the searched text, so the bare
    // word elsewhere in the message does not count.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {{R"([{"press": ""}])", "\"press\""}, {R"([{"press": 3}])", "\"press\""}, {R"([{"press": "A", "frames": 0}])", "\"frames\""}};
    for (const auto& c : cases) {
        auto parsed = ParseInputScript(std::string_view(c.text), registry);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.text;
        EXPECT_NE(std::get<ScriptError>(parsed).Text().find(c.field), std::string::npos) << std::get<ScriptError>(parsed).Text();
    }
}

}  // namespace

TEST(PressStep, PressAnyPressesWhatComesUpUntilItsLastElementOrNothingComes) {
    PressRun run;
    int spins = 0;
    GameObject& spin = run.Box("Spin", {300, 400}, {200, 100}, run.scene.Find("Canvas/Panel"));
    spin.AddComponent<Button>().OnClick().AddListener([&] {
        ++spins;
        spin.SetActive(false);  // the wheel turns; the retry button comes up later
    });
    // Only "Spin" can be pressed at first. Its own click then hides it, leaving a stretch with
    // nothing to press.
    run.button->GetGameObject().SetActive(false);
    ScriptPlayer& player = run.Play(R"([{"pressAny": ["Canvas/Panel/Spin", "Canvas/Panel/Retry"], "idle": 60}])");
    run.Frames(10);
    EXPECT_EQ(spins, 1);
    // These 30 frames with nothing up stay below the idle limit of 60, so the step must still be
    // waiting when the button appears.
    run.Frames(30);
    run.button->GetGameObject().SetActive(true);
    run.Frames(10);
    EXPECT_EQ(run.clicks, 1);
    EXPECT_TRUE(player.Finished());  // the last element went on at once
    // With nothing ever coming up, it gives up after its idle frames, quietly.
    Log::ClearCapture();
    // Idle is 30 here: 25 frames are too few to end the step, 35 are enough.
    ScriptPlayer& idle = run.Play(R"([{"pressAny": ["Canvas/Panel/Nothing"], "idle": 30}])");
    run.Frames(25);
    EXPECT_FALSE(idle.Finished());
    run.Frames(10);
    EXPECT_TRUE(idle.Finished());
    for (const auto& line : Log::Captured()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    // The lambda is called on the spot to build a registry for this one parse. The list mixes a
    // path with a number, and one wrong entry is enough to refuse the whole script.
    auto bad = ParseInputScript(std::string_view(R"([{"pressAny": ["A", 3]}])"), [] {
        ScriptStepRegistry registry = ScriptStepRegistry::WithBuiltIns();
        RegisterUiScriptSteps(registry);
        return registry;
    }());
    EXPECT_TRUE(std::holds_alternative<ScriptError>(bad));
}
