// The watching mouse: its sight (a 45 degree cone, blocked by walls), the search that follows a
// drop for 10 s, the bite and its timing, food, and the bullet that ends it.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/devices/no_battery_object.h"
#include "game/hazards/mouse.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace {

class MouseTest : public HazardScene {
protected:
    // A phone at the front, an outlet at the back, and a mouse at `mouseAt` facing `yaw`.
    std::shared_ptr<StageData> Room(glm::vec3 mouseAt, float yaw, bool wall = false) {
        auto data = std::make_shared<StageData>();
        data->id = "mouse_room";
        // The plug lies out towards the outlet, so the cable runs along the middle of the room.
        data->objectData = {Device("Phone", {0, 0, -5}, {0, 0.5, 2}, 14)};
        data->socketData = {Socket("WallOutlet", {0, 0, 5})};
        data->otherObjectData = {Other("Mouse", mouseAt, {0, yaw, 0})};
        if (wall) {
            OtherObjectData w = Other("Wall", {mouseAt.x + 3.0f, 0, mouseAt.z});
            w.Rot = {0, 90, 0};
            w.params.Set("size", glm::vec3(8, 2, 0.6f));
            data->otherObjectData.push_back(w);
        }
        return data;
    }
    Mouse& TheMouse(StageInstance& stage) { return OtherAt<Mouse>(stage, 0); }
    Plug& ThePlug(StageInstance& stage) { return *stage.PlugList()[0].Get(); }
    PlugSocket& TheSocket(StageInstance& stage) { return *stage.sockets()[0].Get(); }
    NoBatteryObject& Phone(StageInstance& stage) { return *stage.objects()[0].Get(); }
};

TEST_F(MouseTest, SeesLessThan45DegreesOffItsForwardDirection) {
    StageInstance& stage = Start(Room({0, 0, 0}, 0));
    const Mouse& mouse = TheMouse(stage);
    struct Case {
        float degrees;
        bool seen;
    };
    for (const Case c : {Case{0, true}, Case{44.9f, true}, Case{-44.9f, true}, Case{45.0f, false}, Case{-45.0f, false}, Case{90, false}, Case{180, false}}) {
        for (float distance : {0.5f, 6.0f}) {
            const float a = glm::radians(c.degrees);
            SCOPED_TRACE(std::to_string(c.degrees) + " degrees at " + std::to_string(distance));
            EXPECT_EQ(mouse.CanView({distance * std::sin(a), 0, distance * std::cos(a)}), c.seen);
        }
    }
}

TEST_F(MouseTest, ACableInViewLosesPowerAtOnceAndTheBiteEndsTheGameAfterTheWalk) {
    // The mouse stands beside the cable's path, looking at it from the side.
    StageInstance& stage = Start(Room({-6, 0, 0}, 90));
    Mouse& mouse = TheMouse(stage);
    Plug& plug = ThePlug(stage);
    const glm::vec3 from = mouse.GetTransform().Position();
    glm::vec3 target;
    ASSERT_TRUE(mouse.IsViewPlug(plug, target));
    const double dropped = Seconds();
    Drop(plug, TheSocket(stage));
    EXPECT_TRUE(controller->IsFoundMouse);
    EXPECT_EQ(mouse.CurrentState(), Mouse::State::Surprised);
    Frames(60);
    EXPECT_FALSE(Phone(stage).IsConnecting());

    // Lost 0.6 s, plus the walk to 2 units short of the cable, plus 0.1 s after the drop.
    const float walk = (glm::distance(from, target) - Mouse::kStopShort) / mouse.moveSpeed;
    while (mouse.CurrentState() != Mouse::State::Bitten && Seconds() < dropped + 10) Frames(1);
    EXPECT_EQ(mouse.CurrentState(), Mouse::State::Bitten);
    EXPECT_NEAR(Seconds() - dropped, Mouse::kSurpriseSeconds + walk + Mouse::kBiteSeconds, 0.1);
}

TEST_F(MouseTest, AWallBetweenHidesTheCable) {
    StageInstance& stage = Start(Room({-6, 0, 0}, 90, true));
    Drop(ThePlug(stage), TheSocket(stage));
    EXPECT_FALSE(controller->IsFoundMouse);
    Frames(120);
    EXPECT_FALSE(TheMouse(stage).HasFoundPlug());
    EXPECT_TRUE(Phone(stage).IsConnecting());
}

// A mouse facing away at the drop, turned to face the cable `turnAfter` seconds later.
struct SearchCase {
    const char* name;
    double turnAfter;
    bool clearFirst;  // the phone is charged (the stage cleared) before the turn
    bool found;
};

class MouseSearch : public MouseTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(MouseSearch, LastsTenSecondsUnlessTheStageIsClearedFirst) {
    const SearchCase& c = GetParam();
    StageInstance& stage = Start(Room({-6, 0, 0}, 270));
    Mouse& mouse = TheMouse(stage);
    Drop(ThePlug(stage), TheSocket(stage));
    EXPECT_FALSE(mouse.HasFoundPlug());
    const double dropped = Seconds();
    if (!c.clearFirst) Phone(stage).OnDisconnected();  // keeps the stage uncleared
    while (Seconds() < dropped + c.turnAfter) {
        Frames(1);
        if (!c.clearFirst && Phone(stage).IsConnecting()) Phone(stage).OnDisconnected();
    }
    EXPECT_EQ(stage.IsClear(), c.clearFirst);
    mouse.GetTransform().SetEulerAngles({0, 90, 0});
    Frames(3);
    EXPECT_EQ(mouse.HasFoundPlug(), c.found);
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseSearch,
                         ::testing::Values(SearchCase{"SeenAfter9s", 9.0, false, true}, SearchCase{"SeenAfter10s", 10.1, false, false},
                                           SearchCase{"SeenAfterTheClear", 2.0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, ABulletHitDuringTheSurpriseMeansNoBite) {
    StageInstance& stage = Start(Room({-6, 0, 0}, 90));
    Mouse& mouse = TheMouse(stage);
    Drop(ThePlug(stage), TheSocket(stage));
    ASSERT_TRUE(mouse.HasFoundPlug());
    Frames(10);
    mouse.Die();
    Frames(300);
    EXPECT_EQ(mouse.CurrentState(), Mouse::State::Dead);
    // A dead mouse ignores the plugs dropped later.
    mouse.OnPlugIn(&ThePlug(stage));
    EXPECT_EQ(mouse.CurrentState(), Mouse::State::Dead);
}

TEST_F(MouseTest, WalksToFoodItSeesAheadButNotToFoodBehindAWall) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "behind a wall" : "in the open");
        auto data = Room({-6, 0, 0}, 270);
        data->id = wall ? "food_wall" : "food";
        data->otherObjectData.push_back(Other("Cheese", {-15, 0, 0}));
        if (wall) {
            // Farther than the sphere's radius: a cast does not report what it starts inside.
            OtherObjectData w = Other("Wall", {-11, 0, 0}, {0, 90, 0});
            w.params.Set("size", glm::vec3(8, 2, 0.6f));
            data->otherObjectData.push_back(w);
        }
        StageInstance& stage = Start(data);
        Mouse& mouse = TheMouse(stage);
        const glm::vec3 start = mouse.GetTransform().Position();
        Drop(ThePlug(stage), TheSocket(stage));
        Frames(240);
        const float moved = glm::distance(start, mouse.GetTransform().Position());
        if (wall) EXPECT_LT(moved, 0.01f);
        else EXPECT_NEAR(moved, 9.0f - Mouse::kStopShort, 0.05f);
    }
}

}  // namespace
