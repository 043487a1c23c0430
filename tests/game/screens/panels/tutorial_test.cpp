/*
 * Steps the tutorial hand through its looping drag animation and compares its position, opacity
 * and sprite with a timetable of frames. The fixture boots the screens, takes the panel and places
 * two objects in the world; expected points come from the panel's own ToCanvasPoint, so they share
 * the hand's canvas space. The other tests disturb a running loop by moving an object, destroying
 * one or deactivating the panel, mostly at frame 66, when the hand is half way along its path.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/panels/tutorial_panel.h"
#include "game/screens/ui_style.h"
#include "tests/game/screens/panels/screens_fixture.h"

namespace {

using QuillonUtilities::TutorialPanel;

class Tutorial : public ScreensFixture {
protected:
    void SetUp() override {
        // The boot must come first: the panel instance and the scene that creates the two objects
        // are used right after it.
        BootScreens();
        panel = TutorialPanel::Instance();
        ASSERT_TRUE(panel);
        from = &scene->CreateObject("From");
        to = &scene->CreateObject("To");
        from->GetTransform().SetPosition({-2, 0, 1});
        to->GetTransform().SetPosition({2, 0, 4});
    }
    engine::GameObject& Hand() const { return panel->handImage->GetGameObject(); }
    bool HandShown() const { return Hand().ActiveInHierarchy(); }
    glm::vec2 HandAt() const { return Hand().GetComponent<engine::RectTransform>()->CanvasPosition(); }
    float HandAlpha() const { return Hand().GetComponent<engine::Image>()->GetColor().a; }
    bool Pressing() const { return Hand().GetComponent<engine::Image>()->GetSprite() == ui_style::Sprites::Get().handPressing; }
    // Converts at the moment of the call, so a result taken before an object moves keeps the old
    // point.
    glm::vec2 Canvas(const engine::GameObject& o) const { return glm::vec2(panel->ToCanvasPoint(o.GetTransform().Position())); }

    TutorialPanel* panel = nullptr;
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;
};

struct Moment {
    int frame;        // since the tutorial was shown, at 60 frames a second
    bool shown;
    float progress;   // along the path from the first point to the second
    float alpha;
    bool pressing;
};

// One cycle and the start of the next: fade in open, press, move, fade out, rest hidden, again.
constexpr Moment kCycle[] = {
    {9, true, 0.0f, 0.75f, false},   // 0.15 s: half way through the fade in (ease-out)
    {21, true, 0.0f, 1.0f, false},   // 0.35 s: waiting
    {30, true, 0.0f, 1.0f, true},    // 0.5 s: pressing
    {66, true, 0.5f, 1.0f, true},    // 1.1 s: half way there
    {105, true, 1.0f, 0.25f, true},  // 1.75 s: half way through the fade out
    {126, false, 0.0f, 0.0f, false}, // 2.1 s: resting
    {153, true, 0.0f, 0.75f, false}, // 2.55 s: the next cycle
};

TEST_F(Tutorial, TheHandRunsItsCycleBetweenTwoObjectsAndBetweenTwoPoints) {
    // Both overloads must follow the same timetable. StopTutorial at the end of the first pass
    // leaves no loop running into the second.
    for (const bool objects : {true, false}) {
        SCOPED_TRACE(objects ? "objects" : "points");
        if (objects) {
            panel->ShowDragTutorial(*from, *to);
        } else {
            panel->ShowDragTutorial(from->GetTransform().Position(), to->GetTransform().Position());
        }
        const glm::vec2 a = Canvas(*from), b = Canvas(*to);
        // The position tolerance below is 2% of this distance plus 1, so with points close
        // together a hand standing still would pass as well.
        ASSERT_GT(glm::distance(a, b), 100.0f) << "the points must be apart on the canvas";
        int frame = 0;
        for (const Moment& m : kCycle) {
            // Table frames count from the start, so each step advances by the difference: 9, then
            // 21 - 9 = 12, then 30 - 21 = 9.
            Frames(m.frame - frame);
            frame = m.frame;
            SCOPED_TRACE(m.frame);
            ASSERT_EQ(HandShown(), m.shown);
            // A resting hand is hidden, so its position, opacity and sprite are left unchecked.
            if (!m.shown) continue;
            // One frame either way moves the hand 1/60 of the path and the fades about 0.06.
            EXPECT_LT(glm::distance(HandAt(), a + (b - a) * m.progress), glm::distance(a, b) * 0.02f + 1.0f);
            EXPECT_NEAR(HandAlpha(), m.alpha, 0.07f);
            EXPECT_EQ(Pressing(), m.pressing);
        }
        panel->StopTutorial();
        EXPECT_FALSE(HandShown()) << "stopping hides the hand at once";
        // A cycle lasts 153 - 9 = 144 frames by the table, so 200 frames would bring the hand back
        // if the loop still ran.
        Frames(200);
        EXPECT_FALSE(HandShown()) << "and the loop is over";
    }
}

TEST_F(Tutorial, MovedObjectsMoveThePathFromTheNextCycleOn) {
    panel->ShowDragTutorial(*from, *to);
    const glm::vec2 a = Canvas(*from), oldEnd = Canvas(*to);
    // At frame 30 the hand is pressing but has not left the first point, so the path is already
    // fixed when the object moves.
    Frames(30);
    to->GetTransform().SetPosition({0, 0, 8});
    const glm::vec2 newEnd = Canvas(*to);
    ASSERT_GT(glm::distance(oldEnd, newEnd), 100.0f);
    // 30 + 36 = 66, the half-way frame, where the hand must lie midway to the old end.
    Frames(36);
    EXPECT_LT(glm::distance(HandAt(), (a + oldEnd) * 0.5f), 10.0f) << "this cycle keeps its path";
    // One whole cycle of 144 frames later the hand is at the same phase, now midway to the new
    // end.
    Frames(144);
    EXPECT_LT(glm::distance(HandAt(), (a + newEnd) * 0.5f), 10.0f) << "the next follows the object";
}

TEST_F(Tutorial, AStageDestroyedMidLoopHidesTheHandAndEndsTheLoop) {
    // Pointers to the members let the loop body destroy either object and then put a new one in
    // its place, so the second round again has two live ends.
    for (engine::GameObject** gone : {&to, &from}) {
        panel->ShowDragTutorial(*from, *to);
        Frames(66);
        ASSERT_TRUE(HandShown());
        scene->Destroy(**gone);  // gone at the end of the next frame
        Frames(2);
        EXPECT_FALSE(HandShown()) << "hidden the frame after";
        // More than two cycles, so a loop that only skipped one round would show the hand again.
        Frames(300);
        EXPECT_FALSE(HandShown()) << "no later cycle points at what is gone";
        *gone = &scene->CreateObject("Again");
    }
}

TEST_F(Tutorial, DeactivatingEndsTheLoopAndHidesThePanel) {
    panel->ShowDragTutorial(*from, *to);
    Frames(66);
    panel->Deactivate();
    const glm::vec2 at = HandAt();
    Frames(30);
    EXPECT_FALSE(panel->container->GetGameObject().ActiveInHierarchy());
    // With the 30 frames before, 180 have passed since frame 66. A running loop would be at frame
    // 246, which is 102 into its second cycle and well past half way, so an unchanged position
    // proves it stopped.
    Frames(150);
    EXPECT_EQ(HandAt(), at) << "the loop stopped";
    panel->ShowDragTutorial(*from, *to);
    Frames(9);
    EXPECT_TRUE(HandShown()) << "showing again starts a new cycle";
    // The new cycle begins at the first point, not where the stopped hand was left.
    EXPECT_LT(glm::distance(HandAt(), Canvas(*from)), 1.0f);
}

}  // namespace
