// Bonus time stepped frame by frame in a bare scene: the offer after its interval of real time,
// the countdown in game time, its pause during adverts, and the next offer after a full interval.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/modes/bonus_time_manager.h"
#include "game/modes/clock_text.h"
#include "game/screens/ugui_text.h"
#include "game/screens/ui_style.h"

namespace {

class BonusTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        scene = std::make_unique<engine::Scene>(3);
        scene->MakeActive();
        engine::GameObject& root = scene->CreateObject("UI");
        ui_style::UiBuilder b(*scene);
        engine::GameObject& pill = b.Element("BonusTimer", root, {0.5f, 1}, {0, 0}, {300, 90});
        bonus = &root.AddComponent<BonusTimeManager>();
        bonus->timerText = &b.Label(pill, "", 40);
        bonus->timerUI = &pill;
        pill.SetActive(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame();
    }
    // Frames until the offer is there (at most `limit`).
    int FramesUntilOffer(int limit) {
        for (int n = 0; n < limit; ++n) {
            if (bonus->CanStart()) return n;
            scene->RunFrame();
        }
        return -1;
    }
    std::string Shown() { return bonus->timerText->GetText(); }

    std::unique_ptr<engine::Scene> scene;
    BonusTimeManager* bonus = nullptr;
};

TEST_F(BonusTimeTest, TheOfferComesAfterTheIntervalOfRealTimeAlsoWithTheGameStopped) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        SetUp();
        scene->SetTimeScale(scale);
        bonus->IntervalTime = 2.0f;
        bonus->Init();
        // 2 s of frames of 1/60 s: not one frame before, and on that frame.
        EXPECT_EQ(FramesUntilOffer(400), 120);
    }
}

TEST_F(BonusTimeTest, ASecondInitRestartsTheCheckInsteadOfRunningTwo) {
    bonus->IntervalTime = 1.0f;
    bonus->Init();
    Frames(30);
    bonus->Init();
    EXPECT_EQ(FramesUntilOffer(200), 60);
}

TEST_F(BonusTimeTest, TheCountdownRunsInGameTimePausesForAdvertsAndEndsIntoAFullInterval) {
    bonus->IntervalTime = 1.0f;
    bonus->BonusTime = 180.0f;
    bonus->Init();
    ASSERT_EQ(FramesUntilOffer(100), 60);
    bonus->StartBonusTime();
    EXPECT_TRUE(bonus->IsBonusTime());
    EXPECT_FALSE(bonus->CanStart());
    EXPECT_TRUE(bonus->timerUI->ActiveSelf());
    EXPECT_EQ(Shown(), "3:00");
    Frames(1);
    EXPECT_EQ(Shown(), "2:59");
    // Starting again while it runs changes nothing.
    const float left = bonus->Timer();
    bonus->StartBonusTime();
    EXPECT_FLOAT_EQ(bonus->Timer(), left);
    bonus->Pose();
    Frames(120);
    EXPECT_FLOAT_EQ(bonus->Timer(), left);
    bonus->UnPose();
    Frames(60);
    EXPECT_NEAR(bonus->Timer(), left - 1.0f, 1e-3f);
    // A stopped game stops the countdown too.
    scene->SetTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(bonus->Timer(), left - 1.0f, 1e-3f);
    scene->SetTimeScale(1.0f);
    int frames = 0;
    for (; bonus->IsBonusTime() && frames < 180 * 60; ++frames) scene->RunFrame();
    EXPECT_NEAR(frames, 179 * 60, 2);
    EXPECT_FALSE(bonus->timerUI->ActiveSelf());
    // The next offer needs another whole interval from the end.
    EXPECT_EQ(FramesUntilOffer(100), 60);
}

TEST(ClockText, MinutesAndCutSeconds) {
    const std::pair<float, const char*> cases[] = {{90.0f, "1:30"}, {59.9f, "0:59"}, {60.0f, "1:00"}, {4.9f, "0:04"}, {0.0f, "0:00"},
                                                   {-3.0f, "0:00"}, {600.5f, "10:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ClockText(seconds), text) << seconds;
}

}  // namespace
