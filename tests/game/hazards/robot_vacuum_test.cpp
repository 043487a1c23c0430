// The robot vacuum: what ends its run (leaving the screen, a wall, things it ignores), which of
// them lose the stage under each stage flag, dust, and a robot powered before it was ever seen.
#include <gtest/gtest.h>

#include "game/hazards/auto_cleaner.h"
#include "game/hazards/dust.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace {

enum class Ahead { OpenFloor, Wall, Socket };

struct RobotCase {
    const char* name;
    Ahead ahead;
    bool hitWallLoses;  // IsRumbaFailureHitWall
    bool endMoveLoses;  // IsRumbaFailuerEndMove
    bool crashed, gone, lost;
};

class RobotVacuum : public HazardScene, public ::testing::WithParamInterface<RobotCase> {
protected:
    // A robot in the middle of the room driving towards the camera's right (+X), with `ahead` in its way.
    StageInstance& Room(Ahead ahead, bool hitWall, bool endMove, glm::vec3 at = {0, 0, 0}) {
        AddCamera();
        auto data = std::make_shared<StageData>();
        data->id = "robot_room";
        data->IsRumbaFailureHitWall = hitWall;
        data->IsRumbaFailuerEndMove = endMove;
        data->objectData = {Device("RobotVacuum", at, {at.x, 0.5f, at.z - 3}, 8)};
        data->objectData[0].ObjectRot = {0, -90, 0};
        data->socketData = {Socket("WallOutlet", {-4, 0, -3})};
        if (ahead == Ahead::Wall) {
            OtherObjectData w = Other("Wall", {at.x + 4, 0, at.z}, {0, 90, 0});
            w.params.Set("size", glm::vec3(6, 2, 0.6f));
            data->otherObjectData.push_back(w);
        }
        if (ahead == Ahead::Socket) data->socketData.push_back(Socket("WallOutlet", {at.x + 3.5f, 0, at.z}));
        data->otherObjectData.push_back(Other("Dust", {at.x + 2, 0, at.z}));
        StageInstance& stage = Start(data);
        Frames(2);
        return stage;
    }
    AutoCleaner& Robot(StageInstance& stage) { return *dynamic_cast<AutoCleaner*>(stage.objects()[0].Get()); }
};

TEST_P(RobotVacuum, EndsItsRunAndLosesOnlyAsItsStageSays) {
    const RobotCase& c = GetParam();
    StageInstance& stage = Room(c.ahead, c.hitWallLoses, c.endMoveLoses);
    AutoCleaner& robot = Robot(stage);
    EXPECT_TRUE(robot.IsConnecting());
    EXPECT_FALSE(robot.IsMoved());
    robot.OnConnected();
    Frames(240);
    EXPECT_EQ(robot.HasCrashed(), c.crashed);
    EXPECT_EQ(robot.IsGone(), c.gone);
    EXPECT_EQ(robot.HasEndedGame(), c.lost);
    // The dust on its way is sucked up either way.
    EXPECT_TRUE(OtherAt<Dust>(stage, stage.OtherObjects().size() - 1).IsSucked());
}

INSTANTIATE_TEST_SUITE_P(
    Robot, RobotVacuum,
    ::testing::Values(RobotCase{"OffScreen", Ahead::OpenFloor, false, false, false, true, false},
                      RobotCase{"OffScreenWhereEndingLoses", Ahead::OpenFloor, false, true, false, true, true},
                      RobotCase{"OffScreenWhereWallsLose", Ahead::OpenFloor, true, false, false, true, false},
                      RobotCase{"Wall", Ahead::Wall, false, false, true, false, false},
                      RobotCase{"WallWhereWallsLose", Ahead::Wall, true, false, true, false, true},
                      RobotCase{"WallWhereEndingLoses", Ahead::Wall, false, true, true, false, false},
                      RobotCase{"ThroughASocketWhereWallsLose", Ahead::Socket, true, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RobotVacuum, AWallLosesAQuarterSecondAfterTheHit) {
    StageInstance& stage = Room(Ahead::Wall, true, false);
    AutoCleaner& robot = Robot(stage);
    robot.OnConnected();
    while (!robot.HasCrashed() && Seconds() < 10) Frames(1);
    ASSERT_TRUE(robot.IsGameOver());
    Frames(static_cast<int>(AutoCleaner::kGameOverDelay * 60) - 2);
    EXPECT_FALSE(robot.HasEndedGame());
    Frames(3);
    EXPECT_TRUE(robot.HasEndedGame());
}

TEST_F(RobotVacuum, StartsOnceAndARobotNeverSeenHasNotLeftTheScreen) {
    // Far outside the camera's view: powered, it drives on and does not count as gone.
    StageInstance& stage = Room(Ahead::OpenFloor, false, true, {60, 0, 0});
    AutoCleaner& robot = Robot(stage);
    robot.OnConnected();
    const glm::vec3 start = robot.cleanerModel->GetTransform().Position();
    Frames(30);
    robot.OnConnected();  // a second power changes nothing
    Frames(30);
    EXPECT_FALSE(robot.IsGone());
    EXPECT_FALSE(robot.HasEndedGame());
    EXPECT_NEAR(robot.cleanerModel->GetTransform().Position().x - start.x, 60 * robot.speed, 1e-3f);
}

}  // namespace
