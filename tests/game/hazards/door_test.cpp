// The automatic door: it slides open with power and shut without, snaps when its object is not
// active, and a walking mouse waits in front of it while it is closed.
#include <gtest/gtest.h>

#include "game/hazards/walk_mouse.h"
#include "game/mechanisms/automatic_door.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace {

class DoorTest : public HazardScene {
protected:
    // A door across a walking mouse's patrol, which runs from behind the door to in front of it.
    StageInstance& Corridor() {
        auto data = std::make_shared<StageData>();
        data->id = "corridor";
        data->objectData = {Device("AutomaticDoor", {0, 0, 0}, {4, 0.5, -2}, 8)};
        data->socketData = {Socket("WallOutlet", {5, 0, -4})};
        OtherObjectData mouse = Other("WalkMouse", {0, 0, 5}, {0, 180, 0});
        mouse.params.Set("startPoint", glm::vec3(0, 0, 10));
        mouse.params.Set("endPoint", glm::vec3(0, 0, 0));
        data->otherObjectData = {mouse};
        return Start(data);
    }
    AutomaticDoor& Door(StageInstance& stage) { return *dynamic_cast<AutomaticDoor*>(stage.objects()[0].Get()); }
    float RightX(AutomaticDoor& door) { return door.right->GetTransform().LocalPosition().x; }
};

TEST_F(DoorTest, SlidesOpenWithPowerAndShutWithout) {
    StageInstance& stage = Corridor();
    AutomaticDoor& door = Door(stage);
    EXPECT_TRUE(door.IsConnecting());  // never holds up the stage
    const float closed = RightX(door);
    door.OnConnected();
    EXPECT_FALSE(door.closeCollision->Enabled());
    Frames(40);
    EXPECT_NEAR(RightX(door), door.openPositionX, 1e-3f);
    EXPECT_NEAR(door.left->GetTransform().LocalPosition().x, -door.openPositionX, 1e-3f);
    door.OnDisconnected();
    Frames(15);
    EXPECT_FALSE(door.closeCollision->Enabled());  // still closing
    Frames(25);
    EXPECT_NEAR(RightX(door), closed, 1e-3f);
    EXPECT_TRUE(door.closeCollision->Enabled());
}

TEST_F(DoorTest, AnInactiveDoorSnapsOpenAndShut) {
    StageInstance& stage = Corridor();
    AutomaticDoor& door = Door(stage);
    const float closed = RightX(door);
    door.GetGameObject().SetActive(false);
    door.OnConnected();
    EXPECT_NEAR(RightX(door), door.openPositionX, 1e-3f);
    EXPECT_FALSE(door.closeCollision->Enabled());
    door.OnDisconnected();
    EXPECT_NEAR(RightX(door), closed, 1e-3f);
    EXPECT_TRUE(door.closeCollision->Enabled());
}

TEST_F(DoorTest, AWalkingMouseWaitsAtTheClosedDoorAndWalksOnOnceItOpens) {
    StageInstance& stage = Corridor();
    WalkMouse& mouse = OtherAt<WalkMouse>(stage, 0);
    AutomaticDoor& door = Door(stage);
    const auto z = [&] { return mouse.anim->GetTransform().Position().z; };
    Frames(120);
    EXPECT_TRUE(mouse.IsStoppedAtDoor());
    EXPECT_FALSE(mouse.IsMoving());
    const float waiting = z();
    EXPECT_GT(waiting, 2.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(z(), waiting);
    door.OnConnected();
    Frames(120);
    EXPECT_FALSE(mouse.IsStoppedAtDoor());
    EXPECT_LT(z(), 0.5f);  // through the doorway
}

}  // namespace
