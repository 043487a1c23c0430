/*
 * Boots the game flow into a bare scene on test services and reads the outcome from the state
 * report and the preference store. BootGame takes its services, starting level and report from the
 * options, and the scene must then run for the game to become ready. The preference store has to
 * be installed before the boot. The other tests cover a boot refused for missing services and a
 * report built with no game running.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/state_report.h"
#include "game/flow/game_boot.h"
#include "game/flow/my_game_manager.h"
#include "tests/support/flow_doubles.h"

namespace {

TEST(GameBootTest, AFailedRemoteFetchStartsTheGameOnItsDefaultsAndReportsItsState) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::ClearCapture();
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation(store);
    engine::StateReport report;
    engine::Scene scene(3);
    GameBootOptions options;
    options.services = FlowServiceDoubles();  // its remote configuration fails every fetch
    options.level = 6;
    options.report = &report;
    BootGame(scene, options);
    EXPECT_EQ(engine::SceneLoader::Of(scene).ActiveSceneName(), kMainSceneName);

    // Time for the remote fetch to fail and the flow to carry on to the title panel. The checks
    // below need the game to be Ready.
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    const nlohmann::json state = report.Build();
    EXPECT_EQ(state["game"]["state"], "Ready");
    EXPECT_EQ(state["game"]["isInitialized"], true);
    EXPECT_EQ(state["levels"]["CurrentLevel"], 6);
    EXPECT_EQ(state["levels"]["CurrentStageIndex"], 1);
    EXPECT_EQ(state["levels"]["CurrentDisplayLevel"], 2);
    EXPECT_EQ(state["panels"]["shown"], nlohmann::json::array({"Title"}));
    // The level given in the options is also written to the store.
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 6);
}

// A slot the composition left empty stops the boot before anything is built, naming every empty
// slot, instead of running the game on something that is not its own.
TEST(GameBootDeathTest, AnEmptyServiceSlotStopsTheBootNamingIt) {
    // The threadsafe style starts the test program afresh for the child process, where a bare fork
    // could inherit locks held by other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation(store);
    auto services = FlowServiceDoubles();
    services->ratingDialog.reset();
    services->addScreens = nullptr;
    GameBootOptions options;
    options.services = services;
    // The scene is created inside the statement, so it exists only in the child that dies. Both
    // emptied slots must appear in one message, so the check cannot stop at the first.
    EXPECT_DEATH(
        {
            engine::Scene scene(3);
            BootGame(scene, options);
        },
        "BootGame: the flow's services have empty slots: ratingDialog, addScreens");
    // With no services object at all there are no slots to look through, and the message says
    // "all".
    EXPECT_DEATH(
        {
            engine::Scene scene(3);
            BootGame(scene, GameBootOptions{});
        },
        "BootGame: the flow's services have empty slots: all");
}

// Sections can be added before a game exists. They give null then, so a reader must be ready for
// null as well as an object.
TEST(GameBootTest, TheSectionsAreNullWithoutAGame) {
    engine::StateReport report;
    AddFlowStateSections(report);
    const nlohmann::json state = report.Build();
    EXPECT_TRUE(state["game"].is_null());
    EXPECT_TRUE(state["panels"].is_null());
}

}  // namespace
