// The run's state lists the effects asked for, with their frame and position, through the feedback
// set-up the app makes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/state_report.h"
#include "game/feedback/feedback_services.h"
#include "game/feedback/particle_manager.h"

namespace {

TEST(EffectsState, TheRunsStateListsEveryEffectRequested) {
    engine::Log::SetEchoToStderr(false);
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installed(store);
    feedback::FeedbackServices services(feedback::FeedbackServices::Mode::Headless);
    engine::Scene scene;
    services.SetUpScene(scene);
    engine::StateReport report;
    services.AddStateSections(report);
    // With nothing asked for yet, the section is still there with an empty list, so readers of the
    // state need not handle a missing key.
    EXPECT_EQ(report.Build()["effects"], (nlohmann::json{{"requests", nlohmann::json::array()}}));

    // Two frames run first so that the recorded frame is 2 and cannot be mistaken for a default of
    // zero.
    scene.RunFrame();
    scene.RunFrame();
    auto* effects = QuillonUtilities::ParticleManager::Instance();
    ASSERT_NE(effects, nullptr);
    effects->PlayOneShot("FitEff", {1, 1, 0});
    // An effect that cannot be played is recorded all the same, with played false.
    effects->PlayOneShot("Missing", {0, 0, 0});
    // One more frame passes before the report, yet the entries must keep the frame of the request.
    scene.RunFrame();
    const nlohmann::json requests = report.Build()["effects"]["requests"];
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], (nlohmann::json{{"frame", 2}, {"name", "FitEff"}, {"position", {1, 1, 0}}, {"played", true}}));
    EXPECT_EQ(requests[1]["played"], false);
}

}  // namespace
