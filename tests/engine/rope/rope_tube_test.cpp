// The cable's tube is geometry only drawing needs: headless frames keep just its box (for the
// visibility probe); the tube is built when a frame is really drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_system.h"
#include "engine/rope/rope_tube.h"

namespace {

TEST(RopeTube, IsBuiltOnlyWhenAFrameIsDrawn) {
    engine::Log::SetEchoToStderr(false);
    engine::Scene scene(3);
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene));
    scene.AddSystem(std::make_unique<engine::RopeSystem>());
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    eye.GetTransform().SetPosition({0, 0, -10});

    engine::GameObject& cable = scene.CreateObject("cable");
    auto& rope = cable.AddComponent<engine::Rope>();
    rope.AddSpawnPoint({-2, 0, 0});
    rope.AddSpawnPoint({2, 0, 0});
    auto& tube = cable.AddComponent<engine::RopeTube>();

    for (int i = 0; i < 5; ++i) scene.RunFrame();
    const engine::Bounds box = tube.GetMesh()->LocalBounds();
    EXPECT_EQ(tube.GetMesh()->VertexCount(), 0u);
    EXPECT_FALSE(box.empty);
    EXPECT_LE(box.min.x, -2.0f);
    EXPECT_GE(box.max.x, 2.0f);
    EXPECT_LT(box.max.y, 0.2f);  // the rope falls, and the box goes with it

    std::string error;
    auto gl = engine::OffscreenGl::Create(64, 64, error);
    ASSERT_NE(gl, nullptr) << error;
    ASSERT_TRUE(render.AttachGl(gl->Target()));
    scene.RunFrame();
    EXPECT_GT(tube.GetMesh()->VertexCount(), 0u);
    render.DetachGl();
}

}  // namespace

namespace {

// The curve through the particles: more points where it bends, none added where it runs straight,
// and every particle on it in order.
TEST(RopeTubePath, AddsPointsOnlyWhereTheCurveBends) {
    const std::vector<glm::vec3> straight = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    std::vector<glm::vec3> out;
    engine::SmoothPath(straight, 4, out);
    EXPECT_EQ(out, straight);

    // A straight run, a right-angle corner, a straight run.
    const std::vector<glm::vec3> corner = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {3, 0, 3}};
    engine::SmoothPath(corner, 4, out);
    EXPECT_EQ(out.size(), corner.size() + 3 * 2u) << "the two segments that turn take four pieces, the rest one";
    std::size_t next = 0;
    for (const glm::vec3& p : out) {
        if (next < corner.size() && glm::length(p - corner[next]) < 1e-5f) ++next;
    }
    EXPECT_EQ(next, corner.size()) << "every particle lies on the curve, in order";
    // The points added lie along the corner's two segments (the spline swings out a little).
    for (const glm::vec3& p : out) {
        if (std::find(corner.begin(), corner.end(), p) != corner.end()) continue;
        EXPECT_TRUE(p.x > 2.0f && p.x < 3.1f && p.z > -0.1f && p.z < 1.0f) << p.x << "," << p.z;
    }

    engine::SmoothPath(corner, 1, out);
    EXPECT_EQ(out, corner) << "one piece: the particles themselves";
}

}  // namespace
