// The tutorial on the first stage as the game plays it: the hand comes a second after the stage,
// goes once the plug is in, and a new stage built in its place hides it at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/exit_status.h"
#include "app/run_session.h"
#include "app/scene_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "game/flow/my_game_manager.h"
#include "game/flow/stage_facade.h"
#include "game/screens/panels/tutorial_panel.h"

namespace {

using QuillonUtilities::TutorialPanel;

// Each test opens its own headless session on level 1, and run owns it to the end of the test. The
// two panel checks are static, so they can be handed to RunUntil as plain predicates.
class TutorialRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        app::Arguments args;
        args.headless = true;
        args.level = 1;
        int status = app::kExitOk;
        run = app::RunSession::Open(args, app::RunMode::Headless, status);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use run
        // without checking it.
        ASSERT_TRUE(run);
    }
    static bool HandShown() {
        TutorialPanel* panel = TutorialPanel::Instance();
        // A missing panel or hand image counts as not shown, so this can be polled before either
        // exists.
        return panel && panel->handImage && panel->handImage->GetGameObject().ActiveInHierarchy();
    }
    static bool PanelShown() {
        TutorialPanel* panel = TutorialPanel::Instance();
        return panel && panel->container->GetGameObject().ActiveInHierarchy();
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            run->Scene().RunFrame();
        }
        return done();
    }
    void Play(const char* script) {
        auto parsed = engine::ParseInputScript(nlohmann::json::parse(script), app::ScriptSteps());
        ASSERT_TRUE(std::holds_alternative<engine::InputScript>(parsed));
        run->Scene().GetSystem<engine::InputSystem>()->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(parsed))));
    }

    std::unique_ptr<app::RunSession> run;
};

TEST_F(TutorialRun, TheHandShowsOnTheFirstStageUntilThePlugIsIn) {
    ASSERT_TRUE(RunUntil(HandShown, 150));
    Play(R"([{"drag":"plug:0","frames":12,"rest":12,"to":"socket:0"}])");
    EXPECT_TRUE(RunUntil([] { return !PanelShown(); }, 120)) << "the overlay closes once the socket is connected";
}

TEST_F(TutorialRun, ANewStageHidesTheHandAtOnceAndShowsItsOwn) {
    ASSERT_TRUE(RunUntil(HandShown, 150));
    // No frame runs between Init and the next check, so the hand must be hidden by Init itself.
    MyGameManager::Instance()->Stage()->Init();
    EXPECT_FALSE(HandShown());
    // Half a second at 60 frames a second, still inside the new stage's one-second delay.
    for (int i = 0; i < 30; ++i) run->Scene().RunFrame();
    EXPECT_FALSE(HandShown()) << "the old stage's objects are gone and nothing points at them";
    EXPECT_TRUE(RunUntil(HandShown, 120)) << "the new stage's tutorial";
}

}  // namespace
