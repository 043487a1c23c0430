/*
 * Tests switching scenes through a loader tied to one scene: a replacing load, an additive load,
 * unknown names and a load spread over frames. The fixture registers two builders, A making a1 and
 * a2 and B making b1, and the tests look objects up by name to see what survived. The background
 * load needs RunFrame calls to advance.
 */
#include "engine/core/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

struct Counter : engine::Component {
    // Points at the test's own int, so the count can still be read after the component is gone;
    // null means no counting.
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        loader.Register("A", [](engine::Scene& s) { s.CreateObject("a1"); s.CreateObject("a2"); });
        loader.Register("B", [](engine::Scene& s) { s.CreateObject("b1"); });
    }
    engine::Scene scene;
    // Declared after scene because members initialise in declaration order and Of needs a built
    // scene.
    engine::SceneLoader& loader = engine::SceneLoader::Of(scene);
};

TEST_F(SceneLoaderTest, SingleLoadReplacesEverythingButKeptRoots) {
    ASSERT_TRUE(loader.LoadScene("A"));
    engine::GameObject& keeper = scene.CreateObject("keeper");
    engine::GameObject& child = scene.CreateObject("child", &keeper);
    int destroyed = 0;
    scene.Find("a1")->AddComponent<Counter>().destroyed = &destroyed;
    // Marking child protects keeper too, so the path keeper/child still resolves after B replaces
    // A.
    loader.DontDestroyOnLoad(child);  // keeps its root

    ASSERT_TRUE(loader.LoadScene("B"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene.Find("a1"), nullptr);
    EXPECT_EQ(scene.Find("a2"), nullptr);
    EXPECT_NE(scene.Find("keeper/child"), nullptr);
    EXPECT_NE(scene.Find("b1"), nullptr);
    EXPECT_EQ(loader.ActiveSceneName(), "B");
    EXPECT_EQ(&engine::SceneLoader::Of(scene), &loader);
}

TEST_F(SceneLoaderTest, AdditiveLoadKeepsTheCurrentObjects) {
    loader.LoadScene("A");
    loader.LoadScene("B", engine::LoadSceneMode::Additive);
    EXPECT_NE(scene.Find("a1"), nullptr);
    EXPECT_NE(scene.Find("b1"), nullptr);
    // The additive load brings in b1 but leaves A as the active scene.
    EXPECT_EQ(loader.ActiveSceneName(), "A");
}

TEST_F(SceneLoaderTest, UnknownSceneLogsAndChangesNothing) {
    loader.LoadScene("A");
    EXPECT_FALSE(loader.LoadScene("Nowhere"));
    EXPECT_EQ(loader.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Nowhere is not found"));
    EXPECT_NE(scene.Find("a1"), nullptr);
}

TEST_F(SceneLoaderTest, BackgroundLoadFinishesOnALaterFrameWithRisingProgress) {
    loader.LoadScene("A");
    auto op = loader.LoadSceneAsync("B");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(scene.Find("a1"), nullptr);  // nothing happens inside the call

    float last = op->Progress();
    int frames = 0;
    // The limit of 10 ends the loop if the operation never completes.
    while (!op->IsDone() && frames < 10) {
        scene.RunFrame();
        ++frames;
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    EXPECT_EQ(frames, engine::SceneLoader::kBackgroundLoadFrames);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(scene.Find("a1"), nullptr);
    EXPECT_NE(scene.Find("b1"), nullptr);
}

}  // namespace
