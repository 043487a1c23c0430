// Bursts drawn offscreen in the demo room (SDL's offscreen driver on Mesa's software GL): the
// effect brightens the screen where it plays, and one behind an opaque block stays hidden. The
// picture is written beside the test program as particle_burst.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/demo_room.h"
#include "engine/render/image_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/particle_templates.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 540, kHeight = 960;

// Mean difference per channel (0..255) between two pictures in the square of half-size `r`
// around a world point.
double Change(const engine::PixelImage& a, const engine::PixelImage& b, const engine::Camera& camera, glm::vec3 world, int r = 16) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    const int cx = static_cast<int>(screen.x / 1080.0f * kWidth);
    const int cy = static_cast<int>((1920.0f - screen.y) / 1920.0f * kHeight);
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, cy - r); y < std::min(kHeight, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x < std::min(kWidth, cx + r); ++x) {
            const std::size_t p = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            for (int k = 0; k < 3; ++k) sum += std::abs(int(a.rgba[p + k]) - int(b.rgba[p + k]));
            n += 3;
        }
    }
    return n ? sum / n : 0;
}

TEST(ParticleScreenshot, ABurstShowsWhereItPlaysAndNotThroughABlock) {
    engine::Log::SetEchoToStderr(false);
    std::string error;
    auto gl = engine::OffscreenGl::Create(kWidth, kHeight, error);
    ASSERT_NE(gl, nullptr) << "offscreen GL is needed to draw without a display: " << error;

    engine::Scene scene(3);
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::BuildDemoRoom(scene);
    QuillonUtilities::RegisterParticleTemplates(scene.Templates());
    const engine::Camera* camera = engine::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 towardsCamera = -camera->GetTransform().Forward();

    const glm::vec3 open{0.2f, 2.2f, 1.2f};
    const glm::vec3 hidden{-1.0f, 0.8f, -4.2f};
    // A block between the camera and the hidden burst, big enough to cover all of it.
    engine::GameObject& block = scene.CreateObject("Screen");
    block.GetTransform().SetPosition(hidden + towardsCamera * 3.0f);
    block.GetTransform().SetRotation(camera->GetTransform().Rotation());
    block.AddComponent<engine::MeshRenderer>(engine::shapes::Box({3.5f, 3.5f, 0.2f}), engine::Material::Create({0.3f, 0.3f, 0.35f, 1}));

    ASSERT_TRUE(render.AttachGl(gl->Target()));
    for (int i = 0; i < 3; ++i) scene.RunFrame();
    const auto before = render.ReadPixels();
    ASSERT_TRUE(before);

    auto* effects = QuillonUtilities::ParticleManager::Instance();
    ASSERT_NE(effects, nullptr);
    effects->PlayOneShot("CompleteEff", open);
    effects->PlayOneShot("SpikyExplosionFire", hidden);
    effects->PlayOneShot("CoinGetEff", {-2.0f, 1.6f, 0.4f});
    effects->PlayOneShot("FitEff", {2.4f, 1.4f, -1.0f});
    for (int i = 0; i < 8; ++i) scene.RunFrame();
    const auto after = render.ReadPixels();
    render.DetachGl();
    ASSERT_TRUE(after);
    const fs::path file = fs::path(WATTWAY_BINARY).parent_path() / "particle_burst.png";
    EXPECT_TRUE(engine::WritePng(file, *after)) << file;

    EXPECT_GT(Change(*before, *after, *camera, open), 20.0);
    // In view (drawn), but behind the block.
    EXPECT_TRUE(effects->GetMomentParticle("SpikyExplosionFire")->ParticleSystem()->IsVisible());
    EXPECT_LT(Change(*before, *after, *camera, hidden), 0.5);
}

}  // namespace
