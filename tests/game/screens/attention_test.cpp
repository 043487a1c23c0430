// Notification marks, the notification pulse, appeal buttons and their shine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/screens/kit_style.h"

namespace {

// Builds a bare canvas with one holder element and lets the attention effects run on it at real
// frame steps. The members are references into the scene and are initialised in the order they are
// declared, so scene has to stay first and each later one may use those above it. RunTo takes
// absolute game times, not delays, and its small slack keeps a rounding error from costing an
// extra frame. The tests therefore read as timelines: start an effect, go to a moment, compare the
// transform.
struct AttentionFixture {
    engine::Scene scene;
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    engine::GameObject& root = scene.CreateObject("Canvas");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    ui_style::UiBuilder b{scene};
    engine::GameObject& holder = b.Element("Holder", root, {0.5f, 0.5f}, {0, 0}, {200, 200});

    // Runs until `seconds` of game time have passed since the fixture's start.
    void RunTo(double seconds) {
        while (scene.Time().time + 1e-6 < seconds) scene.RunFrame();
    }
};

}  // namespace

TEST(NotiifcationMark, ShowsOnlyWhileItsConditionHoldsAtEachShow) {
    AttentionFixture f;
    Cordane::NotiifcationMark& mark = kit_style::Mark(f.b, f.holder);
    mark.Show();
    EXPECT_FALSE(mark.IsAnimating()) << "an unset condition counts as false";
    EXPECT_FALSE(mark.baseImage->GetGameObject().ActiveInHierarchy());

    bool holds = true;
    // The condition captures holds by reference, so changing the variable later changes what the
    // next Show reads.
    mark.SetCondition([&] { return holds; });
    mark.Show();
    EXPECT_TRUE(mark.IsAnimating());
    EXPECT_TRUE(mark.baseImage->GetGameObject().ActiveInHierarchy());
    holds = false;
    f.RunTo(0.5);
    EXPECT_TRUE(mark.IsAnimating()) << "the condition is read at Show, not every frame";
    mark.Show();
    EXPECT_FALSE(mark.IsAnimating());
    EXPECT_FALSE(mark.baseImage->GetGameObject().ActiveInHierarchy());

    // With the remote switch off the mark hides itself and its object.
    holds = true;
    // The condition holds again here, so it is the switch alone that hides the mark, and it does
    // so on the mark's own object rather than just the base image.
    mark.showNotifMark = [] { return false; };
    mark.Show();
    EXPECT_FALSE(mark.IsAnimating());
    EXPECT_FALSE(mark.GetGameObject().ActiveSelf());
}

TEST(NotiifcationMark, BobsDownAndBackEachSecondThenWiggles) {
    AttentionFixture f;
    Cordane::NotiifcationMark& mark = kit_style::Mark(f.b, f.holder);
    mark.SetCondition([] { return true; });
    const glm::vec2 rest = mark.RectTrans().AnchoredPosition();
    mark.Show();
    f.RunTo(0.5);
    EXPECT_NEAR(mark.RectTrans().AnchoredPosition().y, rest.y - 25, 1.0);
    f.RunTo(1.5);
    EXPECT_NEAR(mark.RectTrans().AnchoredPosition().y, rest.y, 0.5);
    EXPECT_FLOAT_EQ(mark.RectTrans().RotationZ(), 0);
    f.RunTo(1.95);
    EXPECT_FLOAT_EQ(mark.RectTrans().RotationZ(), 0) << "a second at rest after the bob";
    float most = 0, least = 0;
    // The swing is sampled each frame because its extremes need not fall on a chosen moment; the
    // loop ends after the wiggle has settled back to 0.
    while (f.scene.Time().time < 2.6) {
        f.scene.RunFrame();
        most = std::max(most, mark.RectTrans().RotationZ());
        least = std::min(least, mark.RectTrans().RotationZ());
    }
    EXPECT_NEAR(most, 15, 0.5);
    EXPECT_NEAR(least, -15, 0.5);
    EXPECT_NEAR(mark.RectTrans().RotationZ(), 0, 0.01);
    // A second Show while animating leaves the running loop alone.
    mark.Show();
    f.RunTo(3.4);
    // A loop restarted by the Show at about 2.6 s would be deepest at 3.1 s; being deepest at 3.4
    // s, which is 0.5 + 2.9, proves that the old loop went on.
    EXPECT_NEAR(mark.RectTrans().AnchoredPosition().y, rest.y - 25, 1.0) << "the second bob, 2.9 s after the first";
    // Hiding the mark's object hides the mark.
    mark.GetGameObject().SetActive(false);
    EXPECT_FALSE(mark.IsAnimating());
}

// Growth peaks 0.3 s into each 0.6 s grow: the first at 1.5 s, then every 2.5 s; a second
// PlayAppeal starts the count again.
TEST(AppealButton, GrowsFirstAfterOneAndAHalfSecondsThenEveryTwoAndAHalf) {
    AttentionFixture f;
    kit_style::FaceParts parts;
    auto& button = kit_style::FaceButton<Cordane::AppealButton>(f.b, "Appeal", f.holder, {0.5f, 0.5f}, {0, 0}, {300, 120}, ui_style::kGreen, &parts);
    // FaceButton fills in parts, so the shine can be built on its face only after that call.
    button.kagayakiEffect = &kit_style::Shine(f.b, *parts.face);
    const auto scale = [&] { return button.RectTrans().Scale().x; };
    button.PlayAppeal();
    f.RunTo(1.45);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    f.RunTo(1.8);
    EXPECT_NEAR(scale(), 1.1f, 0.01f);
    EXPECT_TRUE(button.kagayakiEffect->IsSweeping());
    // The second grow runs from 4.0 to 4.6 s: 3.9 s lies just before it and 4.3 s at its peak.
    f.RunTo(3.9);
    EXPECT_NEAR(scale(), 1.0f, 0.01f);
    f.RunTo(4.3);
    EXPECT_NEAR(scale(), 1.1f, 0.01f);

    f.RunTo(5.0);
    button.PlayAppeal();  // restarted: the old loop's grow at 6.5 s does not come
    f.RunTo(6.3);
    EXPECT_NEAR(scale(), 1.0f, 0.01f);
    f.RunTo(6.8);
    EXPECT_NEAR(scale(), 1.1f, 0.01f);

    // Stopped at the peak of a grow: scale and shine must be back at their starting values at
    // once, without a frame to settle.
    button.StopAppeal();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(button.IsAppealing());
    EXPECT_FLOAT_EQ(button.kagayakiEffect->RectTrans().AnchorMin().x, -0.5f);
    // The next grow would have run from 9.0 to 9.6 s, so a loop that survived the stop would still
    // show at 9.5 s.
    f.RunTo(9.5);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST(KagayakiEffect, SweepsFromHalfAWidthLeftToPastTheRightEdge) {
    AttentionFixture f;
    Cordane::KagayakiEffect& shine = kit_style::Shine(f.b, f.holder);
    shine.ShowKagayaki(1.0f);
    f.RunTo(0.5);
    // The anchor travels 2.2 parent widths, from -0.5 to 1.7, so half the time puts it at 0.6.
    EXPECT_NEAR(shine.RectTrans().AnchorMin().x, -0.5f + 2.2f * 0.5f, 0.03f);
    // Both anchors move together; if they drifted apart the shine would stretch with its parent.
    EXPECT_FLOAT_EQ(shine.RectTrans().AnchorMin().x, shine.RectTrans().AnchorMax().x);
    f.RunTo(1.2);
    EXPECT_FLOAT_EQ(shine.RectTrans().AnchorMin().x, 1.7f);
    EXPECT_FALSE(shine.IsSweeping());
    shine.ShowKagayaki(0);  // taken as a thousandth of a second
    f.RunTo(1.25);
    EXPECT_FLOAT_EQ(shine.RectTrans().AnchorMin().x, 1.7f);
    shine.ResetPos();
    EXPECT_FLOAT_EQ(shine.RectTrans().AnchorMin().x, -0.5f);
}

TEST(NotificationAnimation, PulsesOverTwoSecondsRestsAndRestartsCleanly) {
    AttentionFixture f;
    auto& pulse = f.holder.AddComponent<Cordane::NotificationAnimation>();
    // The curve goes from 0 to 1 and back over the pulse. Its middle, 1 s into the two seconds,
    // gives the largest scale of 1.2.
    pulse.scaleCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    auto* rect = f.holder.GetComponent<engine::RectTransform>();
    pulse.StartAnimation();
    f.RunTo(1.0);
    EXPECT_NEAR(rect->Scale().x, 1.2f, 0.01f);
    f.RunTo(2.4);
    EXPECT_FLOAT_EQ(rect->Scale().x, 1.0f);
    f.RunTo(3.75);
    EXPECT_NEAR(rect->Scale().x, 1.2f, 0.01f) << "the second pulse starts after the 0.75 s rest";
    // Restarted at the peak of the second pulse. The new pulse peaks a second later at 4.75 s,
    // just when the old one would have been back at 1.0.
    pulse.StartAnimation();
    EXPECT_TRUE(pulse.IsPlaying());
    f.RunTo(4.75);
    EXPECT_NEAR(rect->Scale().x, 1.2f, 0.01f);
}
