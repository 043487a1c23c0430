// The interface pass across GL contexts: its program, buffers and textures belong to the context
// they were made under, so a render system attached to a new context draws the interface anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_gl_renderer.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kWidth = 72, kHeight = 128;

// The red channel in the middle of the picture the system draws now.
int CentreRed(engine::RenderSystem& render) {
    const auto image = render.ReadPixels();
    if (!image || image->width <= 0 || image->height <= 0) return -1;
    const auto w = static_cast<std::size_t>(image->width);
    // Rows follow one another with four bytes per pixel, red first. At 72 by 128 the middle is
    // pixel 64 * 72 + 36 = 4644, so its red is byte 18576.
    return image->rgba[(static_cast<std::size_t>(image->height / 2) * w + w / 2) * 4];
}

TEST(InterfacePass, DrawsAgainUnderANewContext) {
    engine::Scene scene(1);
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    auto& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    // Installed once, before there is any context, and not again between the rounds: the pass
    // itself has to make its GL objects anew for the second one.
    engine::UiGlRenderer::Install(render, ui);
    engine::GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    // 800 units square around the canvas centre, so the middle pixel read by CentreRed lies well
    // inside it.
    engine::GameObject& panel = engine::CreateUiObject(scene, "Panel", &root, {0.5f, 0.5f}, {0, 0}, {800, 800});
    panel.AddComponent<engine::Image>().SetColor({1, 0, 0, 1});

    for (int round = 0; round < 2; ++round) {
        std::string error;
        auto gl = engine::OffscreenGl::Create(kWidth, kHeight, error);
        ASSERT_NE(gl, nullptr) << error;
        ASSERT_TRUE(render.AttachGl(gl->Target()));
        scene.RunFrame();
        // A failed read gives -1, which fails this check too.
        EXPECT_GT(CentreRed(render), 200) << "round " << round;
        // Detached while `gl` is still alive, as it is destroyed at the end of each round. In the
        // other order the objects would be freed without their context.
        render.DetachGl();
    }
}

TEST(InterfacePass, OverlayPassesFreeTheirObjectsOnDetachWhileTheContextLives) {
    engine::Scene scene(1);
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    int released = 0;
    bool contextCurrent = false;
    // The pass draws nothing; only its release callback matters. It notes whether the render
    // system still has GL at that moment, since deleting GL objects needs a current context.
    render.AddOverlayPass(1, [](const engine::OverlayContext&) {}, [&] {
        ++released;
        contextCurrent = render.HasGl();
    });
    render.DetachGl();
    EXPECT_EQ(released, 0) << "nothing was made without a context";

    std::string error;
    auto gl = engine::OffscreenGl::Create(kWidth, kHeight, error);
    ASSERT_NE(gl, nullptr) << error;
    ASSERT_TRUE(render.AttachGl(gl->Target()));
    // A frame is drawn before the detach so that the pass has run under this context and has
    // something to release.
    scene.RunFrame();
    render.DetachGl();
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(contextCurrent);
    render.DetachGl();
    EXPECT_EQ(released, 1) << "a second detach frees nothing twice";
}

}  // namespace
