#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/state_report.h"
#include "game/flow/game_boot.h"
#include "game/flow/my_game_manager.h"

namespace {

TEST(GameBootTest, WithoutRemoteConfigurationTheGameStartsOnItsDefaultsAndReportsItsState) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::ClearCapture();
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation(store);
    engine::StateReport report;
    engine::Scene scene(3);
    GameBootOptions options;
    options.level = 6;
    options.report = &report;
    BootGame(scene, options);
    EXPECT_TRUE(engine::Log::Contains("the remote configuration is not connected"));
    EXPECT_EQ(engine::SceneLoader::Of(scene).ActiveSceneName(), kMainSceneName);

    for (int i = 0; i < 60; ++i) scene.RunFrame();
    const nlohmann::json state = report.Build();
    EXPECT_EQ(state["game"]["state"], "Ready");
    EXPECT_EQ(state["game"]["isInitialized"], true);
    EXPECT_EQ(state["levels"]["CurrentLevel"], 6);
    EXPECT_EQ(state["levels"]["CurrentStageIndex"], 1);
    EXPECT_EQ(state["levels"]["CurrentDisplayLevel"], 2);
    EXPECT_EQ(state["panels"]["shown"], nlohmann::json::array({"Title"}));
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 6);
}

TEST(GameBootTest, TheSectionsAreNullWithoutAGame) {
    engine::StateReport report;
    AddFlowStateSections(report);
    const nlohmann::json state = report.Build();
    EXPECT_TRUE(state["game"].is_null());
    EXPECT_TRUE(state["panels"].is_null());
}

}  // namespace
