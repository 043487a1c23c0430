// The object mover and the back-and-forth mover.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/scene.h"
#include "game/power/movable_object.h"
#include "game/power/object_move_controller.h"

namespace {

// Runs the two movers frame by frame in a small scene and reads where their objects stand at
// chosen moments. A test builds the objects, adds the mover, runs one frame to let it start and
// then has Seconds carry the game time forward. PositionAt is checked on its own, before any frame
// runs. The tolerances are a little over one frame of travel, so the checks don't hang on the
// exact frame in which a leg begins.
class Block final : public StageObject {};

// Time passes in whole frames of a sixtieth of a second. Adding 0.5 rounds to the nearest count,
// so a product a hair under 30 still gives 30 frames.
void Seconds(engine::Scene& scene, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.RunFrame();
}

TEST(ObjectMover, TakesOneSecondOutToItsWidthThenTwoSecondsEachWay) {
    engine::Scene scene;
    engine::GameObject& mover = scene.CreateObject("Mover");
    engine::GameObject& block = scene.CreateObject("Block", &mover);
    block.GetTransform().SetLocalPosition({0, 0, 3});
    block.AddComponent<Block>();
    auto& controller = mover.AddComponent<ObjectMoveController>();
    EXPECT_EQ(controller.Objects().size(), 2u);  // itself and the block
    const auto x = [&] { return block.GetTransform().LocalPosition().x; };
    scene.RunFrame();
    Seconds(scene, 0.5);
    EXPECT_NEAR(x(), 2.5f, 0.15f);
    Seconds(scene, 0.5);
    EXPECT_NEAR(x(), 5.0f, 0.1f);
    // The first leg covers 5 units in one second and the later ones 10 units in two, so the speed
    // stays at 5 and the block is back at 0 one second after a turn.
    Seconds(scene, 1.0);
    EXPECT_NEAR(x(), 0.0f, 0.15f);
    Seconds(scene, 1.0);
    EXPECT_NEAR(x(), -5.0f, 0.1f);
    Seconds(scene, 2.0);
    EXPECT_NEAR(x(), 5.0f, 0.1f);
    EXPECT_FLOAT_EQ(block.GetTransform().LocalPosition().z, 3.0f);
}

TEST(MovableObject, GoesThereAndBackInTwiceItsDurationAlongItsRow) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Cart");
    object.GetTransform().SetPosition({0, 0, 4});
    auto& mover = object.AddComponent<MovableObject>();
    EXPECT_EQ(mover.StartPosition(), glm::vec3(-5, 0, 4));
    EXPECT_EQ(mover.EndPosition(), glm::vec3(5, 0, 4));
    EXPECT_EQ(mover.PositionAt(0.25f), glm::vec3(0, 0, 4));  // yoyo: halfway out at a quarter
    EXPECT_EQ(mover.PositionAt(0.5f), glm::vec3(5, 0, 4));
    mover.yoyo = false;
    mover.ease = QuillonUtilities::EaseType::InQuad;
    // InQuad squares the fraction: 0.5 becomes 0.25, and -5 + 10 * 0.25 = -2.5.
    EXPECT_EQ(mover.PositionAt(0.5f), glm::vec3(-2.5f, 0, 4));
    mover.yoyo = true;
    mover.ease = QuillonUtilities::EaseType::Linear;
    scene.RunFrame();
    Seconds(scene, 1.0);
    EXPECT_NEAR(object.GetTransform().Position().x, 5.0f, 0.2f);
    Seconds(scene, 1.0);
    EXPECT_NEAR(object.GetTransform().Position().x, -5.0f, 0.2f);
}

struct MoveCase {
    MoveSpace space;
    bool isLoop;
    // With loop each way takes a full duration of 1 s; without it the way out and back share that
    // second, so the far end comes at 0.5 s.
    double seconds;  // to the far end of the yoyo
    // Self adds the parent's 10 to the local end at 5, giving 15; World ends at 5 wherever the
    // parent stands.
    float worldX;    // there, under a parent standing at x = 10
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << (c.space == MoveSpace::Self ? "self" : "world") << (c.isLoop ? ", loop" : ", once") << ", " << c.seconds << " s";
}
class MovableObjectUnderAParent : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovableObjectUnderAParent, MovesInItsOwnSpaceOrTheWorldsAndTakesOneDurationWithoutLoop) {
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateObject("Track");
    parent.GetTransform().SetPosition({10, 0, 0});
    engine::GameObject& object = scene.CreateObject("Cart", &parent);
    auto& mover = object.AddComponent<MovableObject>();
    mover.space = GetParam().space;
    mover.isLoop = GetParam().isLoop;
    scene.RunFrame();
    Seconds(scene, GetParam().seconds);
    EXPECT_NEAR(object.GetTransform().Position().x, GetParam().worldX, 0.5f);  // a frame is 1/3 unit at the fastest
}

INSTANTIATE_TEST_SUITE_P(Movers, MovableObjectUnderAParent,
                         ::testing::Values(MoveCase{MoveSpace::Self, true, 1.0, 15.0f}, MoveCase{MoveSpace::World, true, 1.0, 5.0f},
                                           MoveCase{MoveSpace::World, false, 0.5, 5.0f}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             // Test names must differ within a suite, and seconds is not part of
                             // them: a second case with the same space and loop would clash.
                             return std::string(info.param.space == MoveSpace::Self ? "Self" : "World") +
                                    (info.param.isLoop ? "Loop" : "Once");
                         });

}  // namespace
