/*
 * Checks three small parts of the flow that turn settings into effects: the configuration
 * switches, the fog and ambient presets, and the objects that hide themselves outside development.
 * The first passes changes on to the audio and vibration managers installed in it. The presets
 * write to a render environment passed to them, and the debug components act on the object they
 * are added to.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_environment.h"
#include "game/flow/debug_object.h"
#include "game/flow/environment_setting.h"
#include "game/flow/game_config.h"
#include "tests/support/flow_doubles.h"

namespace {

TEST(GameConfigTest, SwitchingVibrationOnConfirmsWithAPulseThatIsFelt) {
    auto audio = std::make_shared<flow::NoAudioManagerYet>();
    auto vibration = std::make_shared<flow::NoVibrationManagerYet>();
    // Starts off, so that the first call is a real change from off to on.
    vibration->enabled = false;
    GameConfig::Instance().Install(audio, vibration);
    GameConfig::Instance().OnChangeValue(ConfigValueName::UseVibration, true);
    EXPECT_TRUE(GameConfig::Instance().GetValue(ConfigValueName::UseVibration));
    EXPECT_EQ(vibration->pulses, 1);
    GameConfig::Instance().OnChangeValue(ConfigValueName::UseVibration, false);
    // Still 1, as switching off gives no pulse.
    EXPECT_EQ(vibration->pulses, 1);
    GameConfig::Instance().OnChangeValue(ConfigValueName::AudioEnable, false);
    EXPECT_FALSE(GameConfig::Instance().GetValue(ConfigValueName::AudioEnable));
    // A number that names no setting reads as false.
    EXPECT_FALSE(GameConfig::Instance().GetValue(static_cast<ConfigValueName>(7)));
}

TEST(EnvironmentSettingTest, LinearFogTakesItsDistancesAndTheOthersTheirDensity) {
    EnvironmentSetting preset;
    preset.AmbientColor = {0.2f, 0.3f, 0.4f, 1.0f};
    preset.FogEnable = true;
    preset.Start = 5;
    preset.End = 50;
    preset.Density = 0.2f;
    engine::RenderEnvironment linear;
    preset.Apply(linear);
    EXPECT_EQ(linear.ambientColor, glm::vec3(0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(linear.fog);
    EXPECT_FLOAT_EQ(linear.fogStart, 5);
    EXPECT_FLOAT_EQ(linear.fogEnd, 50);
    // The preset's 0.2 is not copied in linear mode, so the environment keeps its initial 0.01.
    EXPECT_FLOAT_EQ(linear.fogDensity, 0.01f);

    preset.Mode = engine::FogMode::ExponentialSquared;
    // A new environment, so that distances left by the linear preset can't pass for this one's.
    // fogEnd stays at its initial 300, not the preset's 50.
    engine::RenderEnvironment squared;
    preset.Apply(squared);
    EXPECT_EQ(squared.fogMode, engine::FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(squared.fogDensity, 0.2f);
    EXPECT_FLOAT_EQ(squared.fogEnd, 300);

    // The game's presets go only to a scene with a stage colour coordinator.
    MyEnvironmentSetting mine;
    mine.AmbientIntensity = 3;
    engine::RenderEnvironment untouched;
    // With no coordinator the call returns without writing, so the intensity stays 1 and not 3.
    mine.Apply(untouched, nullptr);
    EXPECT_FLOAT_EQ(untouched.ambientIntensity, 1);
}

TEST(DebugObjectTest, DebugObjectsStayOnlyInDevelopmentBuildsAndTestViewsNever) {
    engine::Scene scene;
    engine::GameObject& shipped = scene.CreateObject("DebugPanel");
    shipped.AddComponent<DebugObject>(false);
    engine::GameObject& development = scene.CreateObject("DebugPanelDev");
    // The flag says whether this is a development build. With false, the component switches off
    // its own object.
    development.AddComponent<DebugObject>(true);
    engine::GameObject& view = scene.CreateObject("EditorView");
    view.AddComponent<TestView>();
    EXPECT_FALSE(shipped.ActiveSelf());
    EXPECT_TRUE(development.ActiveSelf());
    EXPECT_FALSE(view.ActiveSelf());
}

}  // namespace
