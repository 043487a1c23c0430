// The demo room drawn offscreen (SDL's offscreen driver on Mesa's software GL, no display) and
// compared with the committed reference picture. To accept a deliberate change of the picture, run
// the test with WATTWAY_UPDATE_REFERENCE=1 and commit tests/engine/render/reference/demo_room.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/demo_room.h"
#include "engine/render/image_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReference = fs::path(WATTWAY_SOURCE_DIR) / "tests/engine/render/reference/demo_room.png";
constexpr int kWidth = 540, kHeight = 960;

struct Comparison {
    double meanDifference = 0;  // per channel, 0..255
    double farOffShare = 0;     // share of pixels with a channel more than 32 off
};

Comparison Compare(const engine::PixelImage& a, const engine::PixelImage& b) {
    Comparison c;
    std::size_t far = 0;
    double sum = 0;
    for (std::size_t p = 0; p < a.rgba.size(); p += 4) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) {
            const int d = std::abs(int(a.rgba[p + k]) - int(b.rgba[p + k]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 32) ++far;
    }
    const double pixels = static_cast<double>(a.rgba.size() / 4);
    c.meanDifference = sum / (pixels * 3);
    c.farOffShare = static_cast<double>(far) / pixels;
    return c;
}

class Offscreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        gl = engine::OffscreenGl::Create(kWidth, kHeight, error);
        ASSERT_NE(gl, nullptr) << "offscreen GL is needed to draw without a display: " << error;
    }
    std::unique_ptr<engine::OffscreenGl> gl;
};

TEST_F(Offscreen, DemoRoomMatchesTheReference) {
    engine::Scene scene(1);
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::BuildDemoRoom(scene);
    ASSERT_TRUE(render.AttachGl(gl->Target()));
    for (int i = 0; i < 30; ++i) scene.RunFrame();
    EXPECT_GT(render.Stats().drawCalls, 5u);
    auto image = render.ReadPixels();
    render.DetachGl();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);

    const char* update = std::getenv("WATTWAY_UPDATE_REFERENCE");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(engine::WritePng(kReference, *image));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    auto reference = engine::ReadImage(kReference);
    ASSERT_TRUE(reference) << "missing " << kReference << " (run with WATTWAY_UPDATE_REFERENCE=1 to make it)";
    ASSERT_EQ(reference->width, kWidth);
    ASSERT_EQ(reference->height, kHeight);
    const Comparison c = Compare(*image, *reference);
    const fs::path actual = fs::temp_directory_path() / "wattway-demo_room-actual.png";
    // Software GL on other processors may round a little differently; a changed scene does not
    // stay within this.
    EXPECT_LT(c.meanDifference, 1.5) << "see " << actual;
    EXPECT_LT(c.farOffShare, 0.005) << "see " << actual;
    if (HasFailure()) engine::WritePng(actual, *image);
}

TEST_F(Offscreen, ScreenshotIsAPngOfTheContent) {
    engine::Scene scene(1);
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::BuildDemoRoom(scene);
    ASSERT_TRUE(render.AttachGl(gl->Target()));
    scene.RunFrame();
    const fs::path file = fs::temp_directory_path() / "wattway-screenshot-test.png";
    ASSERT_TRUE(engine::SaveScreenshot(render, file));
    render.DetachGl();
    auto read = engine::ReadImage(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, kWidth);
    EXPECT_EQ(read->height, kHeight);
    // Top-left is the sky colour of the demo camera, not black: rows are the right way up.
    EXPECT_GT(read->rgba[0], 150);
    fs::remove(file);
    EXPECT_FALSE(engine::SaveScreenshot(render, file)) << "no GL attached: nothing to write";
}

// Drawing reads the scene and changes nothing: the same run with and without GL ends in the same
// state, frame for frame.
TEST_F(Offscreen, DrawingChangesNoSceneState) {
    const auto run = [&](bool draw) {
        engine::Scene scene(7);
        auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
        auto& input = scene.AddSystem(std::make_unique<engine::InputSystem>());
        engine::BuildDemoRoom(scene);
        if (draw) {
            EXPECT_TRUE(render.AttachGl(gl->Target()));
        }
        std::vector<float> trace;
        for (int i = 0; i < 40; ++i) {
            if (i == 5) input.PressDown({540, 700});
            if (i == 20) input.Release();
            scene.RunFrame();
            for (auto* r : scene.FindObjectsOfType<engine::MeshRenderer>(true)) {
                const glm::vec3 p = r->GetTransform().Position();
                const glm::vec3 e = r->GetTransform().EulerAngles();
                trace.insert(trace.end(), {p.x, p.y, p.z, e.x, e.y, e.z, r->IsVisible() ? 1.0f : 0.0f, r->Enabled() ? 1.0f : 0.0f});
            }
        }
        trace.push_back(static_cast<float>(scene.Random().Range(0.0f, 1.0f)));
        trace.push_back(static_cast<float>(scene.LiveComponentCount()));
        render.DetachGl();
        return trace;
    };
    const auto headless = run(false);
    const auto drawn = run(true);
    EXPECT_EQ(headless, drawn);
}

}  // namespace
