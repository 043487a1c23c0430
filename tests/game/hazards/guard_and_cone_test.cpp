// The mouse beside a mouse outlet keeps watch only while it can bite, and the drawn sight of a
// watching mouse stops at the walls in its way.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/primitive_colliders.h"
#include "game/devices/no_battery_object.h"
#include "game/hazards/mouse.h"
#include "game/hazards/view_cone.h"
#include "game/power/my_rope.h"
#include "game/power/socket_by_mouse.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace {

// Small stages are built in a running scene, a plug is dropped or a wall is set up, and the result
// is read back after some frames have been stepped. The outlet tests drop a phone's plug into an
// outlet with a mouse of its own, and turn on whether Die() comes before or after that drop. The
// sight tests read the spoke lengths of the cone found under the mouse's object, with walls that
// come from stage data or are added to the live scene.
class GuardedOutlet : public HazardScene {
protected:
    StageInstance& Room() {
        auto data = std::make_shared<StageData>();
        data->id = "guarded_outlet";
        data->objectData = {Device("Phone", {0, 0, -5}, {0, 0.5, 0}, 14)};
        data->socketData = {Socket("MouseOutlet", {0, 0, 4})};
        return Start(data);
    }
    static SocketByMouse& Outlet(StageInstance& stage) { return dynamic_cast<SocketByMouse&>(*stage.sockets()[0].Get()); }
    static Mouse& OutletMouse(StageInstance& stage) { return *Outlet(stage).mouseTransform->GetComponent<Mouse>(); }
};

TEST_F(GuardedOutlet, ALiveMouseSpringsTheTrapADeadOneLetsThePlugPower) {
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        StageInstance& stage = Room();
        if (dead) OutletMouse(stage).Die();
        Drop(*stage.PlugList()[0].Get(), Outlet(stage));
        Frames(90);
        EXPECT_EQ(Outlet(stage).IsTrapped(), !dead);
        EXPECT_EQ(stage.objects()[0]->IsConnecting(), dead) << "the phone charges only past a dead mouse";
        // Both passes share one scene, so the old stage goes, and a frame passes, before the next
        // is built in the same place.
        scene->Destroy(stage.GetGameObject());
        Frames(1);
    }
}

TEST_F(GuardedOutlet, AMouseKilledWhileTheTrapRunsBitesNoMore) {
    StageInstance& stage = Room();
    Drop(*stage.PlugList()[0].Get(), Outlet(stage));
    // No frame has run since the drop, so the trap has to spring within the drop itself.
    ASSERT_TRUE(Outlet(stage).IsTrapped());
    Frames(30);
    OutletMouse(stage).Die();
    // Alive, it would flash the bitten cable at 1.95 s and 3.45 s.
    MyRope* cable = Outlet(stage).BittenRope();
    ASSERT_NE(cable, nullptr);
    // A flash may be over before the last frame, so the material is checked after each one. At 60
    // frames a second the mouse dies at 0.5 s and the loop runs to 5.5 s, past both flash times.
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        ASSERT_NE(cable->GetMaterial(), Outlet(stage).damageMat) << "frame " << frame;
    }
}

class SightCone : public HazardScene {};

TEST_F(SightCone, StopsAtAWallInItsWayAndReachesFullLengthElsewhere) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "a wall ahead" : "open floor");
        auto data = std::make_shared<StageData>();
        data->id = "sight_cone";
        data->objectData = {Device("Phone", {0, 0, -5}, {0, 0.5, -3}, 6)};
        data->socketData = {Socket("WallOutlet", {5, 0, -5})};
        data->otherObjectData = {Other("Mouse", {-6, 0, 0}, {0, 90, 0})};
        if (wall) {
            OtherObjectData w = Other("Wall", {-3, 0, 0}, {0, 90, 0});
            // The quarter turn lays the 8-unit side across the mouse's view and leaves 0.6 along
            // X, so the near face is at x = -3.3.
            w.params.Set("size", glm::vec3(8, 2, 0.6f));
            data->otherObjectData.push_back(w);
        }
        StageInstance& stage = Start(data);
        Frames(2);
        ViewCone* cone = OtherAt<Mouse>(stage, 0).GetGameObject().GetComponentInChildren<ViewCone>();
        ASSERT_NE(cone, nullptr);
        engine::GameObject& built = stage.GetGameObject();
        const std::vector<float>& spokes = cone->Spokes();
        // Both edges of the cone have a spoke, hence one more than the segments.
        ASSERT_EQ(spokes.size(), static_cast<std::size_t>(cone->segments) + 1);
        const float longest = *std::max_element(spokes.begin(), spokes.end());
        if (wall) {
            // The wall stands 3 units ahead: 2.4 from the cone's tip straight on, 3.4 at 45 degrees.
            EXPECT_NEAR(spokes[spokes.size() / 2], 2.4f, 0.1f);
            EXPECT_LT(longest, 3.6f);
        } else {
            EXPECT_FLOAT_EQ(*std::min_element(spokes.begin(), spokes.end()), cone->reach);
        }
        scene->Destroy(built);
        Frames(1);
    }
}

// The sight of a mouse that stands still is cast again only when something in the world changed:
// a wall set down in front of it, then taken away, shows at once.
TEST_F(SightCone, FollowsAWallThatComesAndGoesBeforeAStillMouse) {
    auto data = std::make_shared<StageData>();
    data->id = "sight_cone";
    data->objectData = {Device("Phone", {0, 0, -5}, {0, 0.5, -3}, 6)};
    data->socketData = {Socket("WallOutlet", {5, 0, -5})};
    data->otherObjectData = {Other("Mouse", {-6, 0, 0}, {0, 90, 0})};
    StageInstance& stage = Start(data);
    Frames(2);
    ViewCone* cone = OtherAt<Mouse>(stage, 0).GetGameObject().GetComponentInChildren<ViewCone>();
    ASSERT_NE(cone, nullptr);
    const auto middle = [&] { return cone->Spokes()[cone->Spokes().size() / 2]; };
    // Without full reach at the start, the shorter spoke below would not prove that the new wall
    // caused it.
    ASSERT_FLOAT_EQ(middle(), cone->reach);
    engine::GameObject& wall = scene->CreateObject("wall");
    wall.SetLayer("Wall");
    wall.GetTransform().SetPosition({-3, 1, 0});
    auto& box = wall.AddComponent<engine::BoxCollider>();
    // This object is not turned, so the thin side is given along X directly. The near face is
    // again at x = -3.3, which gives the same 2.4.
    box.SetSize({0.6f, 2, 8});
    Frames(1);
    EXPECT_NEAR(middle(), 2.4f, 0.1f);
    box.SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(middle(), cone->reach);
}

}  // namespace
