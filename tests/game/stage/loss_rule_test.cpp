// The loss rule: a plug out of the main camera's view for more than half a second without a
// break loses the stage, and the loss stays.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/power/plug.h"
#include "stage_fixture.h"

namespace {

class LossRule : public StageScene {
protected:
    void SetUp() override {
        StageScene::SetUp();
        camera = &AddCamera();
        auto data = std::make_shared<StageData>();
        data->id = "one_phone";
        data->objectData = {Device("ProbeDevice", {-2, 0, -2}, {2, 0.5, -2})};
        data->socketData = {Socket("WallOutlet", {0, 0, 5})};
        stage = &Build(data);
        Frames(2);
        ASSERT_TRUE(stage->PlugList()[0]->IsRendererd());
    }

    // The camera turned away: nothing of the room is drawn.
    void Look(bool atTheRoom) { camera->GetGameObject().GetTransform().SetLocalEulerAngles({0, atTheRoom ? 0.0f : 180.0f, 0}); }

    // One frame of the game loop: the frame runs, then the loop asks once.
    bool Frame() {
        scene->RunFrame();
        return stage->IsGameOver();
    }
    // `n` frames with the plug hidden; whether the stage was lost at the last of them.
    bool Hidden(int n) {
        Look(false);
        bool lost = false;
        for (int i = 0; i < n; ++i) lost = Frame();
        return lost;
    }

    engine::Camera* camera = nullptr;
    StageInstance* stage = nullptr;
};

TEST_F(LossRule, SixTenthsOfASecondOutOfViewLoses) {
    EXPECT_FALSE(Hidden(24));  // 0.4 s
    EXPECT_TRUE(Hidden(12));   // 0.6 s in all
    EXPECT_TRUE(stage->isGameOver());
}

TEST_F(LossRule, OneFrameBackInViewStartsTheCountAgain) {
    EXPECT_FALSE(Hidden(24));
    Look(true);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(stage->gameOverTime(), 0.0);
    EXPECT_FALSE(Hidden(25));
    EXPECT_FALSE(stage->isGameOver());
}

TEST_F(LossRule, ExactlyHalfASecondIsNotMoreThanHalfASecond) {
    Look(false);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(Frame()) << i;  // 30 frames: 0.5 s
    EXPECT_TRUE(Frame());
}

TEST_F(LossRule, TheLossIsLatchedWhenThePlugComesBack) {
    ASSERT_TRUE(Hidden(40));
    Look(true);
    Frame();
    EXPECT_TRUE(Frame());
}

TEST_F(LossRule, AskingTwiceInAFrameCountsTheFrameOnce) {
    Look(false);
    scene->RunFrame();
    for (int i = 0; i < 20; ++i) {
        scene->RunFrame();
        stage->IsGameOver();
        stage->IsGameOver();
    }
    EXPECT_NEAR(stage->gameOverTime(), 20.0 / 60.0, 1e-4);
    EXPECT_FALSE(stage->isGameOver());
}

TEST_F(LossRule, PausedTimeAddsNothing) {
    scene->SetTimeScale(0.0f);
    EXPECT_FALSE(Hidden(120));
    EXPECT_EQ(stage->gameOverTime(), 0.0);
    scene->SetTimeScale(1.0f);
    EXPECT_TRUE(Hidden(40));
}

TEST_F(LossRule, APlugWithoutAnyRendererCountsAsSeen) {
    for (engine::Renderer* r : stage->PlugList()[0]->GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
    EXPECT_FALSE(Hidden(60));
}

}  // namespace
