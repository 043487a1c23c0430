// The run's feedback set-up as the headless app makes it: the silent output, the templates, and
// the state listing what was asked of sound and vibration, frame by frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/state_report.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/feedback_services.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/feedback/vibration_manager.h"

namespace {

TEST(FeedbackServices, HeadlessStateListsSoundAndVibrationRequestsWithTheirFrames) {
    engine::Log::SetEchoToStderr(false);
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installed(store);
    // The vibration manager's state outlives a test, so it is reset here and again at the end to
    // keep requests from leaking between tests.
    VedazEvarav::Vibration::VibrationManager::ResetForTests();
    feedback::FeedbackServices services(feedback::FeedbackServices::Mode::Headless);
    engine::Scene scene;
    services.SetUpScene(scene);
    ASSERT_NE(scene.GetSystem<engine::AudioSystem>(), nullptr);
    // Headless mode still gives the scene an audio system, only without a device, so plays go
    // through the usual path.
    EXPECT_FALSE(scene.GetSystem<engine::AudioSystem>()->HasDevice());
    engine::StateReport report;
    services.AddStateSections(report);
    EXPECT_EQ(report.Build()["sound"]["requests"].size(), 0u);

    // After one frame the requests below carry frame 1, although the report is built a frame
    // later.
    scene.RunFrame();
    QuillonUtilities::AudioManager::Instance()->PlayOneShot("Coin", 0.35f, 1.0f);
    QuillonUtilities::AudioManager::Instance()->PlayOneShot("NoSuchClip", 1.0f, 1.0f);
    QuillonUtilities::MyVibrationManager vibration;
    // Asked through a local object, the pulse still reaches the run's state: a selection change is
    // listed as one pulse of 15 milliseconds.
    vibration.Vibrate(VibrationType::SelectionChange);
    scene.RunFrame();

    // Kept in a named value because sounds and pulses are references into it; they would dangle if
    // taken from a temporary.
    const nlohmann::json state = report.Build();
    const nlohmann::json& sounds = state["sound"]["requests"];
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["name"], "Coin");
    EXPECT_EQ(sounds[0]["frame"], 1);
    EXPECT_EQ(sounds[0]["played"], true);
    EXPECT_EQ(sounds[1]["played"], false);
    const nlohmann::json& pulses = state["vibration"]["requests"];
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["frame"], 1);
    EXPECT_EQ(pulses[0]["milliseconds"], 15);
    EXPECT_EQ(state["vibration"]["enable"], true);
    VedazEvarav::Vibration::VibrationManager::ResetForTests();
}

}  // namespace
