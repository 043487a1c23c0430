// The cable's tube is geometry only drawing needs: headless frames keep just its box (for the
// visibility probe); the tube is built when a frame is really drawn.
#include <gtest/gtest.h>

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
