// A free plug that the physics puts into or through a wall, a device or the floor comes back to
// a free place in front of it, where it can be picked again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/power/power_fixture.h"

namespace {

using power_test::PowerRoom;

engine::GameObject& AddBlock(engine::Scene& scene, const char* name, int layer, glm::vec3 at, glm::vec3 size) {
    engine::GameObject& block = scene.CreateObject(name);
    block.SetLayer(layer);
    block.GetTransform().SetPosition(at);
    block.AddComponent<engine::BoxCollider>().SetSize(size);
    return block;
}

struct Jump {
    const char* name;
    glm::vec3 to;        // where the plug is put in one step, from (0, 0.5, 0)
    glm::vec3 normal;    // the face it must stay in front of
    float face;          // that face's distance from the origin along `normal`
};

void PrintTo(const Jump& c, std::ostream* os) { *os << c.name; }

class ThroughAnObstacle : public ::testing::TestWithParam<Jump> {};

TEST_P(ThroughAnObstacle, BringsThePlugBackInFrontOfIt) {
    const Jump& jump = GetParam();
    PowerRoom room;
    AddBlock(room.scene, "Wall", game_layers::kWall, {0, 1.25f, 4}, {16, 2.5f, 0.8f});                // face at z 3.6
    AddBlock(room.scene, "Phone", game_layers::kTouchFeedback, {-4, 0.25f, 0}, {2.4f, 0.5f, 4.2f});  // face at x -2.8
    auto [device, plug] = room.AddDevice({0, 0, -6}, {0, 0, 0});
    room.Frames(3);
    const glm::vec3 start = plug->GetTransform().Position();

    plug->GetTransform().SetPosition(jump.to);
    room.Frames(1);
    const glm::vec3 now = plug->GetTransform().Position();
    EXPECT_GE(glm::dot(now, jump.normal), jump.face + FreePlace::kProbeRadius - 0.05f) << "x " << now.x << " y " << now.y << " z " << now.z;
    EXPECT_LT(glm::distance(now, start), glm::distance(jump.to, start)) << "it came back along its way";

    // And it can be picked and carried again.
    room.Drag(*plug, {0, 1.5f, -2});
    EXPECT_LT(plug->GetTransform().Position().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ThroughAnObstacle,
                         ::testing::Values(Jump{"BehindTheWall", {0, 0.5f, 6}, {0, 0, -1}, -3.6f},
                                           Jump{"IntoTheWall", {0, 0.8f, 4}, {0, 0, -1}, -3.6f},
                                           Jump{"IntoADevice", {-4, 0.3f, 0}, {1, 0, 0}, -2.8f},
                                           Jump{"BelowTheFloor", {0, -2, 0}, {0, 1, 0}, 0.0f}),
                         [](const ::testing::TestParamInfo<Jump>& info) { return std::string(info.param.name); });

TEST(FreePlace, APlugRestingAgainstAWallOrOnADeviceStaysWhereItFell) {
    PowerRoom room;
    AddBlock(room.scene, "Wall", game_layers::kWall, {0, 1.25f, 4}, {16, 2.5f, 0.8f});
    AddBlock(room.scene, "Phone", game_layers::kTouchFeedback, {-4, 0.25f, 0}, {2.4f, 0.5f, 4.2f});
    auto [d1, against] = room.AddDevice({0, 0, 0}, {0, 0, 2.9f});   // its pins touch the wall
    auto [d2, onTop] = room.AddDevice({-4, 0, -4}, {-4, 0.6f, 0});  // dropped onto the phone
    room.Frames(90);  // cables left out: nothing but gravity and the guard moves the plugs
    EXPECT_NEAR(against->GetTransform().Position().z, 2.9f, 0.05f);
    // Upright on its pins (0.85 below its centre) on the phone's top (0.5): not held up in the air
    // by a guard that takes the phone's top for its inside, nor pushed off it.
    EXPECT_NEAR(onTop->GetTransform().Position().y, 1.35f, 0.05f);
    EXPECT_NEAR(onTop->GetTransform().Position().x, -4.0f, 0.05f);
}

}  // namespace
