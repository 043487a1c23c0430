/*
 * Checks scene changes made behind a fading full-screen image, with a real scene and loader
 * stepped frame by frame. The manager darkens the image, has the loader replace the scene's
 * objects and brightens the image again; the tests follow this through the image's alpha and
 * active flag and through the marker objects OldRoot and NextRoot. The manager and its image have
 * to outlive the load, since the tests go on reading both after it.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/image.h"
#include "game/flow/load_scene_manager.h"

namespace {

class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        loader.Register("Next", [](engine::Scene& s) { s.CreateObject("NextRoot"); });
        engine::GameObject& object = scene.CreateObject("SceneLoader");
        object.SetTag("GameController");
        engine::GameObject& fade = scene.CreateObject("Fade", &object);
        image = &fade.AddComponent<engine::Image>();
        // Starts inactive, so an active image after a load call proves that the manager switched
        // it on.
        fade.SetActive(false);
        manager = &object.AddComponent<LoadSceneManager>();
        manager->dontDestroyOnLoad = true;
        manager->SetPanel(image);
        scene.CreateObject("OldRoot");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }

    engine::Scene scene;
    // Bound to the scene above, so it must be declared after it: members are initialised in order
    // of declaration.
    engine::SceneLoader& loader = engine::SceneLoader::Of(scene);
    engine::Image* image = nullptr;
    LoadSceneManager* manager = nullptr;
    const engine::Color black{0, 0, 0, 1};
};

TEST_F(SceneSwitchTest, AFadedLoadDarkensLoadsAndBrightensAgain) {
    manager->LoadScene("Next", black, 0.5f);
    EXPECT_TRUE(image->GetGameObject().ActiveSelf());
    // 15 frames are 0.25 s, half of the 0.5 s fade, so alpha should be near 0.5 and the old scene
    // still there.
    Frames(15);
    EXPECT_GT(image->GetColor().a, 0.3f);
    EXPECT_LT(image->GetColor().a, 0.7f);
    EXPECT_NE(scene.Find("OldRoot"), nullptr);
    // 31 frames in total, one past the 30 of the fade-out: the load has happened by now.
    Frames(16);
    EXPECT_EQ(scene.Find("OldRoot"), nullptr);
    EXPECT_NE(scene.Find("NextRoot"), nullptr);
    EXPECT_EQ(LoadSceneManager::Instance(), manager) << "kept through the load";
    Frames(32);
    EXPECT_FALSE(manager->IsFading());
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
}

TEST_F(SceneSwitchTest, AFadeInDuringAFadeOutCancelsTheFadeOutsCallback) {
    bool loaded = false;
    manager->FadeOut(0.5f, black, [&] { loaded = true; });
    Frames(10);
    manager->FadeIn(0.2f, black);
    // Long enough for the 12 frames of the fade-in and the 20 the fade-out had left, so a callback
    // that was still alive would have fired.
    Frames(60);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());
}

TEST_F(SceneSwitchTest, ABackgroundLoadReportsProgressThenFadesIn) {
    std::vector<float> progress;
    std::optional<bool> result;
    manager->LoadSceneAsync("Next", black, [&](float p) { progress.push_back(p); }, 0.25f, [&](bool ok) { result = ok; });
    Frames(80);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_NE(scene.Find("NextRoot"), nullptr);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());
}

TEST_F(SceneSwitchTest, ABackgroundLoadOfAnUnknownSceneLogsFadesBackAndFails) {
    // The optional tells a callback that never came from one that reported false.
    std::optional<bool> result;
    manager->LoadSceneAsync("Nowhere", black, nullptr, 0.25f, [&](bool ok) { result = ok; });
    Frames(60);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(engine::Log::Contains("Nowhere is not found"));
    EXPECT_FALSE(image->GetGameObject().ActiveSelf()) << "the screen must not stay dark";
    EXPECT_NE(scene.Find("OldRoot"), nullptr);
}

}  // namespace
