// The prize wheel: sector shares and places, the winner at any angle (edges included), removal
// with re-lay, and the share of wins over seeded spins.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_object.h"
#include "game/economy/roulette/rulet.h"

namespace {

// A wheel without pictures: coin slots only, so no skin data is asked for.
struct WheelScene {
    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    Rulet* wheel = nullptr;

    explicit WheelScene(const std::vector<int>& priorities, std::uint64_t seed = 11) : scene(seed) {
        engine::Log::SetEchoToStderr(false);
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& root = engine::CreateUiObject(scene, "Wheel", &canvas);
        engine::GameObject& turning = engine::CreateUiObject(scene, "Elements", &root);
        wheel = &root.AddComponent<Rulet>();
        wheel->elementParent = turning.GetComponent<engine::RectTransform>();
        engine::Scene* s = &scene;
        wheel->original = [s](engine::GameObject& parent) -> RuletElement& {
            return engine::CreateUiObject(*s, "Slot", &parent).AddComponent<RuletElement>();
        };
        for (int p : priorities) {
            RuletElement::ElementInfo info;
            info.Priority = p;
            info.Num = 10 * p;
            wheel->elementsInfo.push_back(info);
        }
        wheel->ReMake();
    }
    void TurnTo(float degrees) { wheel->elementParent->SetRotationZ(degrees); }
    int Selected() const {
        int n = 0;
        for (const auto& s : wheel->elementList) n += s->IsSelect() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(Rulet, WeightsOneOneTwoGiveQuarterQuarterHalfCentredAt0_90_225) {
    WheelScene w({1, 1, 2});
    ASSERT_EQ(w.wheel->elementList.size(), 3u);
    const float ratios[] = {0.25f, 0.25f, 0.5f};
    const float centres[] = {0, 90, 225};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(w.wheel->elementList[k]->ratio, ratios[k]);
        EXPECT_FLOAT_EQ(w.wheel->elementList[k]->rotationZ, centres[k]);
    }
    // The wheel turned so a slot's centre is under the pointer selects it.
    for (int k = 0; k < 3; ++k) {
        w.TurnTo(-centres[k] + 360 * 3);
        EXPECT_EQ(w.wheel->GetSelectElement()->ID, k);
    }
}

// At every edge between two sectors exactly one slot holds the pointer, also on a one-slot wheel
// at 180 degrees and on a wheel whose priorities sum to 0 (equal shares).
TEST(Rulet, EveryAngleEdgesIncludedHasExactlyOneWinner) {
    const std::vector<std::vector<int>> wheels = {{1, 1, 2}, {3, 2, 1, 3, 1, 2, 1, 2}, {1}, {0, 0, 0}, {5, 0, 1}, {1, 1, 1, 1, 1, 1, 1}};
    for (const auto& priorities : wheels) {
        WheelScene w(priorities);
        std::vector<float> angles = {0, 180, -180, 359.999f, 0.001f};
        for (const auto& s : w.wheel->elementList) {
            angles.push_back(-(s->rotationZ + 180 * s->ratio));
            angles.push_back(-(s->rotationZ - 180 * s->ratio));
        }
        for (int a = 0; a < 720; ++a) angles.push_back(a * 0.5f);
        for (float angle : angles) {
            w.TurnTo(angle);
            const int selected = w.Selected();
            // A zero-weight slot has no sector and never wins; every angle has one winner.
            EXPECT_EQ(selected, 1) << "priorities of " << priorities.size() << " slots, wheel at " << angle;
            EXPECT_NE(w.wheel->GetSelectElement(), nullptr);
        }
    }
    WheelScene zero({0, 0, 0, 0});
    for (const auto& s : zero.wheel->elementList) EXPECT_FLOAT_EQ(s->ratio, 0.25f);
}

TEST(Rulet, RemovingASlotLaysTheRestAgainAndTheLastRemovalReportsAnEmptyWheel) {
    WheelScene w({1, 1, 2});
    w.TurnTo(123);
    EXPECT_FALSE(w.wheel->RemoveElement(7)) << "no such slot";
    EXPECT_EQ(w.wheel->elementList.size(), 3u);
    ASSERT_TRUE(w.wheel->RemoveElement(0));
    EXPECT_FLOAT_EQ(w.wheel->elementParent->RotationZ(), 0) << "the wheel's turn is reset";
    ASSERT_EQ(w.wheel->elementList.size(), 2u);
    EXPECT_EQ(w.wheel->elementList[0]->ID, 1);
    EXPECT_NEAR(w.wheel->elementList[0]->ratio, 1.0f / 3, 1e-6);
    EXPECT_FLOAT_EQ(w.wheel->elementList[0]->rotationZ, 0);
    EXPECT_NEAR(w.wheel->elementList[1]->rotationZ, 180.0f, 1e-4);
    ASSERT_TRUE(w.wheel->RemoveElement(1));
    EXPECT_FLOAT_EQ(w.wheel->elementList[0]->ratio, 1.0f);
    EXPECT_FALSE(w.wheel->RemoveElement(2)) << "nothing left";
    EXPECT_TRUE(w.wheel->elementList.empty());
    EXPECT_EQ(w.wheel->GetSelectElement(), nullptr);
}

// Real spins (5 s each, then the flash): the wheel turns 8 to 10 whole turns and the wins follow
// the shares. 400 spins: three standard deviations are under 7 points of share.
TEST(Rulet, SeededSpinsWinAboutAQuarterAQuarterAndAHalf) {
    WheelScene w({1, 1, 2}, 2024);
    int wins[3] = {0, 0, 0};
    const int spins = 400;
    for (int i = 0; i < spins; ++i) {
        w.wheel->StartRoutine(w.wheel->RuletAnimation());
        float most = 0;
        for (int f = 0; f < 310; ++f) {
            w.scene.RunFrame();
            most = std::max(most, w.wheel->elementParent->RotationZ());
        }
        ASSERT_GE(most, 8 * 360.0f - 1);
        ASSERT_LE(most, 10 * 360.0f + 1);
        ++wins[w.wheel->GetSelectElement()->ID];
        for (int f = 0; f < 70; ++f) w.scene.RunFrame();  // the flash
    }
    EXPECT_NEAR(wins[0] / double(spins), 0.25, 0.07);
    EXPECT_NEAR(wins[1] / double(spins), 0.25, 0.07);
    EXPECT_NEAR(wins[2] / double(spins), 0.50, 0.075);
}

// The won slot's highlight is white at 0, 0.2, ... 0.8 s and its own colour between and after.
TEST(RuletElement, FlashAlternatesWhiteAndItsColourForOneSecond) {
    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& slot = engine::CreateUiObject(scene, "Slot", &canvas);
    auto& element = slot.AddComponent<RuletElement>();
    engine::GameObject& layer = engine::CreateUiObject(scene, "Highlight", &slot);
    element.image2 = &layer.AddComponent<engine::Image>();
    RuletElement::ElementInfo info;
    info.Color2 = {0.2f, 0.4f, 0.6f, 1};
    element.Init(info, 1, 0);
    element.StartRoutine(element.FlashAnim());
    std::vector<bool> white;
    for (int f = 0; f < 66; ++f) {
        if (f % 6 == 3) white.push_back(element.image2->GetColor() == engine::Color{1, 1, 1, 1});
        scene.RunFrame();
    }
    EXPECT_EQ(white, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false, false}));
    EXPECT_EQ(element.image2->GetColor(), info.Color2);
}
