// The stage mechanisms: the pressure button's two movers, the magnet block's freeze, the magnet's
// reach, the turntable's phase, the arm's exact grab and the weighted random branch.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/toaster.h"
#include "game/hazards/arm_machine.h"
#include "game/hazards/mouse.h"
#include "game/mechanisms/magnet_block.h"
#include "game/mechanisms/maget.h"
#include "game/mechanisms/random_transition.h"
#include "game/mechanisms/rotate_base_object.h"
#include "game/power/hook_up_object.h"
#include "game/stage_model/tag_name.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace {

// Builds small stages through the HazardScene fixture, steps them a set number of frames and
// checks the state each mechanism exposes. A stage test fills a StageData, hands it to Start, then
// drives the result by hand: it moves a body or calls OnConnected and OnDisconnected, and reads
// back after Frames has run. The order of the data lists matters, because the tests pick their
// objects by index in that order. The weighted branch needs no stage and is tested on a bare
// RandomTransition and an Animator.
class MechanismTest : public HazardScene {
protected:
    std::shared_ptr<StageData> Empty(const char* id) {
        auto data = std::make_shared<StageData>();
        data->id = id;
        return data;
    }
    // A moving crate (tagged "MovementObj") that the test moves by hand.
    engine::GameObject& Mover(glm::vec3 at) {
        engine::GameObject& o = scene->CreateObject("Mover", &Root());
        o.SetTag(std::string(TagName::MovementObj));
        // Kinematic, so that the crate stays where the test puts it instead of being moved by
        // forces between frames.
        o.AddComponent<engine::RigidBody>().SetKinematic(true);
        o.AddComponent<engine::BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
        o.GetTransform().SetPosition(at);
        return o;
    }
};

TEST_F(MechanismTest, ThePressureButtonIsReleasedByTheFirstMoverToLeave) {
    auto data = Empty("button");
    HookUpObjectData phone;
    phone.NoBatteryObject = "Phone";
    phone.ObjectPos = {-4, 0, -3};
    phone.HookUpObject = "PressureButton";
    phone.PlugPos = {0, 0, 0};
    data->hookUpObjectData = {phone};
    StageInstance& stage = Start(data);
    HookUpObject* button = stage.objects()[0]->GetHookUpObject();
    ASSERT_NE(button, nullptr);
    engine::GameObject& first = Mover({6, 0.4f, 0});
    engine::GameObject& second = Mover({-6, 0.4f, 0});
    // Both crates start 6 units to either side, which shows that the button is not already pressed
    // with nothing on it.
    Frames(2);
    EXPECT_FALSE(button->IsConnectingPath());
    first.GetTransform().SetPosition({0.4f, 0.4f, 0});
    Frames(2);
    EXPECT_TRUE(button->IsConnectingPath());
    // The crates are 0.8 wide, so at x 0.4 and -0.4 they stand side by side over the button at the
    // origin without overlapping.
    second.GetTransform().SetPosition({-0.4f, 0.4f, 0});
    Frames(2);
    first.GetTransform().SetPosition({6, 0.4f, 0});
    Frames(2);
    EXPECT_FALSE(button->IsConnectingPath());  // the second mover still stands on it
    // The second crate has not moved, and its continued presence must not press the button again.
    Frames(40);
    EXPECT_FALSE(stage.objects()[0]->IsConnecting());
}

TEST_F(MechanismTest, AMagnetBlockFreezesAfterMoreThanTwentyIdleFrames) {
    auto data = Empty("block");
    data->otherObjectData = {Other("MagnetBlock", {0, 0, 0})};
    StageInstance& stage = Start(data);
    MagnetBlock& block = OtherAt<MagnetBlock>(stage, 0);
    EXPECT_FALSE(block.IsMovable());
    EXPECT_EQ(block.Body()->Constraints(), engine::kFreezeAll);
    block.SetMovable(true);
    // The velocity shows that the freeze goes by frames since SetMovable, not by the body coming
    // to rest.
    block.Body()->SetVelocity({3, 0, 0});  // still sliding
    Frames(20);
    EXPECT_TRUE(block.IsMovable());
    // The limit is exclusive: after 20 frames the block is still movable, and the 21st freezes it.
    Frames(1);
    EXPECT_FALSE(block.IsMovable());
    EXPECT_EQ(block.Body()->Constraints(), engine::kFreezeAll);
}

TEST_F(MechanismTest, AMagnetPullsABlockAheadButNotWithinThreeUnitsNorThroughAWall) {
    struct Case {
        const char* name;
        float blockZ;
        bool wall;
        bool pulled;
    };
    // The walled case keeps the far case's distance of 9, so only the wall can account for the
    // difference. The close case lies just inside the limit of 3.
    for (const Case c : {Case{"far", 9, false, true}, Case{"close", 2.8f, false, false}, Case{"walled", 9, true, false}}) {
        SCOPED_TRACE(c.name);
        auto data = Empty(c.name);
        data->objectData = {Device("Magnet", {0, 0, 0}, {3, 0.5, -2}, 8)};
        data->socketData = {Socket("WallOutlet", {5, 0, -3})};
        data->otherObjectData = {Other("MagnetBlock", {0, 0, c.blockZ})};
        if (c.wall) {
            OtherObjectData w = Other("Wall", {0, 0, 5});
            w.params.Set("size", glm::vec3(6, 2, 0.6f));
            data->otherObjectData.push_back(w);
        }
        StageInstance& stage = Start(data);
        MagnetBlock& block = OtherAt<MagnetBlock>(stage, 0);
        // The magnet is at z 0 and the block on the positive side, so a pull lowers z and makes
        // the moved distance positive.
        const float before = block.GetTransform().Position().z;
        stage.objects()[0]->OnConnected();
        Frames(10);
        const float moved = before - block.GetTransform().Position().z;
        if (c.pulled) {
            EXPECT_GT(moved, 1.0f);
        } else {
            EXPECT_NEAR(moved, 0.0f, 1e-4f);
        }
        stage.objects()[0]->OnDisconnected();
    }
}

TEST_F(MechanismTest, TheTurntableIsStillUntilPoweredAndResumesAtItsPhase) {
    auto data = Empty("turntable");
    data->objectData = {Device("Turntable", {0, 0, 0}, {3, 0.5, -2}, 8)};
    data->socketData = {Socket("WallOutlet", {5, 0, -3})};
    StageInstance& stage = Start(data);
    auto& table = *dynamic_cast<RotateBaseObject*>(stage.objects()[0].Get());
    // Folds an angle above 180 to its negative equal, so 350 reads as -10 and a small turn either
    // way stays close to zero.
    const auto yaw = [&] {
        float y = table.model->GetTransform().LocalEulerAngles().y;
        return y > 180 ? y - 360 : y;
    };
    // This already holds before power arrives, so IsConnecting does not tell whether the table
    // turns; the yaw does.
    EXPECT_TRUE(table.IsConnecting());
    Frames(60);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
    table.OnConnected();
    Frames(30);  // half a second: a quarter cycle, from the centre to the far end
    EXPECT_NEAR(yaw(), table.angle, 0.6f);
    table.OnDisconnected();
    const float held = yaw();
    const float phase = table.Phase();
    Frames(60);
    EXPECT_FLOAT_EQ(yaw(), held);
    EXPECT_FLOAT_EQ(table.Phase(), phase);
    table.OnConnected();
    Frames(1);
    // One frame adds one frame's worth to the held phase. The 60 frames without power are not
    // caught up, and the phase does not restart from zero.
    EXPECT_NEAR(table.Phase(), phase + 1.0f / 60.0f * table.speed, 1e-4f);
}

TEST_F(MechanismTest, TheArmTakesAToasterButNotAWatchingMouse) {
    for (const char* kind : {"Toaster", "Mouse"}) {
        SCOPED_TRACE(kind);
        auto data = Empty(kind);
        data->objectData = {Device("ArmMachine", {0, 0, -4}, {3, 0.5, -6}, 8)};
        data->socketData = {Socket("WallOutlet", {5, 0, -6})};
        // The toaster is a device and becomes the second entry of objects(), while the mouse goes
        // to the other objects. The choice of target below depends on this.
        if (std::string(kind) == "Toaster") data->objectData.push_back(Device("Toaster", {0, 0, 1.5f}, {-3, 0.5, 1}, 8));
        else data->otherObjectData = {Other("Mouse", {0, 0, 1.5f})};
        StageInstance& stage = Start(data);
        auto& arm = *dynamic_cast<ArmMachine*>(stage.objects()[0].Get());
        engine::GameObject& target = std::string(kind) == "Toaster" ? stage.objects()[1]->GetGameObject() : stage.OtherObjects()[0]->GetGameObject();
        const glm::vec3 before = target.GetTransform().Position();
        arm.OnConnected();
        // Two seconds cover the whole reach and return, so the arm must be at rest with its rate
        // back at 0.
        Frames(120);
        EXPECT_FALSE(arm.IsAnimating());
        EXPECT_FLOAT_EQ(arm.CurrentAnimRate(), 0.0f);
        const float carried = glm::distance(before, target.GetTransform().Position());
        if (std::string(kind) == "Toaster") {
            EXPECT_TRUE(arm.IsHit());
            EXPECT_GT(carried, 2.0f);  // brought back towards the arm
            // The toaster must hang under the scene root again, not under the arm that carried it.
            EXPECT_EQ(target.Parent(), &Root());
        } else {
            EXPECT_FALSE(arm.IsHit());
            EXPECT_LT(carried, 1e-3f);
            EXPECT_NEAR(arm.Degree(), arm.maxDegree, 1e-3f);  // the claws open again
        }
    }
}

TEST(RandomTransition, PicksByRunningWeightAndDrawsBelowTheTotal) {
    RandomTransition branch;
    branch.pairs = {{0, 1}, {1, 1}, {2, 2}};
    // Weights 1, 1 and 2 give the ranges 0 to 1, 1 to 2 and 2 to 4. A bound belongs to the next
    // pair, so 1.0 picks pair 1, and a draw equal to the total of 4 picks none and gives -1.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.99f, 0}, {1.0f, 1}, {1.99f, 1}, {2.0f, 2}, {3.99f, 2}, {4.0f, -1}};
    for (const auto& [r, pair] : cases) EXPECT_EQ(branch.PickFor(r), pair) << r;

    engine::Scene scene(3);
    engine::GameObject& o = scene.CreateObject("Animated");
    auto& anim = o.AddComponent<engine::Animator>();
    anim.AddState({"Idle", 1.0f, true, {}});
    // The test keeps its own pointer to the behaviour to read its total after the plays.
    auto shared = std::make_shared<RandomTransition>(branch);
    anim.AddBehaviour("Idle", shared);
    std::array<int, 3> counts{};
    for (int i = 0; i < 4000; ++i) {
        anim.Play("Idle");
        // A result of -1 turns into a huge index, which at() rejects with an exception instead of
        // writing outside the array.
        ++counts.at(static_cast<std::size_t>(anim.GetInteger("random")));
    }
    EXPECT_FLOAT_EQ(shared->total, 4.0f);
    // With 4000 draws the tolerance of 0.03 is about four standard deviations, so chance alone
    // hardly ever breaks it.
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(counts[1] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(counts[2] / 4000.0, 0.50, 0.03);

    // No weight at all: the branch stays where it is.
    auto none = std::make_shared<RandomTransition>();
    none->pairs = {{0, 0}, {1, 0}};
    anim.AddState({"Other", 1.0f, true, {}});
    anim.AddBehaviour("Other", none);
    // Starts from 1, so that a branch that wrongly picked the first pair would show up as 0.
    anim.SetInteger("random", 1);
    anim.Play("Other");
    EXPECT_EQ(anim.GetInteger("random"), 1);
}

}  // namespace
