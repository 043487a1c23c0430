// Texts in the 3D scene: where the quad lies for each facing and alignment, when the picture is
// baked again, and that one drawn offscreen shows in its place (written beside the test program
// as world_text.png for a look).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/demo_room.h"
#include "engine/render/image_file.h"
#include "engine/render/render_system.h"
#include "engine/ui/font.h"
#include "engine/ui/world_text.h"

namespace world_text_test {

using namespace engine;

// A failed load is recorded but does not stop the test, so callers assert on the pointer before
// they use it.
std::shared_ptr<Font> LoadFont(const char* file) {
    std::string error;
    auto f = Font::Load(std::string(WATTWAY_SOURCE_DIR) + "/content/fonts/" + file, &error);
    EXPECT_TRUE(f) << error;
    return f;
}

// The corners the tests rely on: 0 and 1 are the left and right ends of the bottom edge, and 2 is
// on the top edge.
struct Quad {
    std::vector<TransientVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// AppendGeometry adds to the vectors it is given, so each call starts from an empty Quad.
// Otherwise the corners of an earlier state would come first and be the ones checked.
Quad Geometry(const WorldText& text, const Camera& camera) {
    Quad q;
    text.AppendGeometry(camera, q.vertices, q.indices);
    return q;
}

// One text and a camera, with the font set. The members refer into `scene` and are built in the
// order written, so the scene has to stay first. The constructor cannot stop a test when the font
// fails to load, which is why each test asserts on `font` first.
struct TextScene {
    Scene scene;
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& object = scene.CreateObject("Label");
    WorldText& text = object.AddComponent<WorldText>();
    std::shared_ptr<Font> font = LoadFont("NotoSans-Bold-subset.ttf");

    TextScene() {
        // Off every axis, so a quad that ignored the camera's turn would not lie in the right
        // plane by chance.
        cameraObject.GetTransform().SetPosition({3, 4, -6});
        cameraObject.GetTransform().LookAt({0, 0, 0});
        text.SetFont(font);
        text.SetText("POWER");
    }
};

TEST(WorldText, ABillboardFacesTheCameraAndAFixedTextLiesInItsObjectsPlane) {
    TextScene s;
    ASSERT_TRUE(s.font);
    s.object.GetTransform().SetPosition({1, 2, 0});
    const glm::vec3 origin{1, 2, 0};
    const glm::vec3 forward = s.camera.GetTransform().Forward();
    Quad q = Geometry(s.text, s.camera);
    ASSERT_EQ(q.vertices.size(), 4u);
    ASSERT_EQ(q.indices.size(), 6u);
    // A corner lies in the plane through the object when its offset from there is at right angles
    // to the camera's forward direction. The billboard is thus parallel to the picture plane
    // rather than turned towards the camera's position.
    for (const auto& v : q.vertices) EXPECT_NEAR(glm::dot(v.position - origin, forward), 0.0f, 1e-4f);
    // Reads left to right as the camera sees it.
    EXPECT_GT(glm::dot(q.vertices[1].position - q.vertices[0].position, s.camera.GetTransform().Right()), 0.0f);

    s.text.SetFacing(TextFacing::Fixed);
    // A turn of 30 degrees tells the object's own plane apart from both the world's X-Y plane and
    // the billboard's.
    s.object.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 normal = s.object.GetTransform().Forward();
    q = Geometry(s.text, s.camera);
    for (const auto& v : q.vertices) EXPECT_NEAR(glm::dot(v.position - origin, normal), 0.0f, 1e-4f);
    const Bounds b = s.text.WorldBounds();
    // The corners lie on the very edge of the bounds, where rounding could put them outside, so
    // each is moved a ten-thousandth of the way to the centre first.
    for (const auto& v : q.vertices) EXPECT_TRUE(b.Contains(v.position + (b.Center() - v.position) * 1e-4f));
}

TEST(WorldText, TheAlignmentPutsTheAnchorWhereItSays) {
    TextScene s;
    ASSERT_TRUE(s.font);
    s.text.SetFacing(TextFacing::Fixed);  // plane coordinates are world X and Y
    // At size 1 an em is one unit, so the slack values below can be read as parts of an em.
    s.text.SetFontSize(1.0f);
    struct Case {
        TextAnchor anchor;
        int column;  // -1 text to the right of the origin, 0 around it, 1 to the left
        int row;     // -1 text below the origin, 0 around it, 1 above
    };
    // Five of the nine anchors are enough to meet each column and each row at least once.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -1, -1}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 1, 1},
        {TextAnchor::LowerCenter, 0, 1}, {TextAnchor::MiddleLeft, -1, 0},
    };
    for (const Case& c : cases) {
        s.text.SetAlignment(c.anchor);
        const Quad q = Geometry(s.text, s.camera);
        ASSERT_EQ(q.vertices.size(), 4u);
        const float left = q.vertices[0].position.x, right = q.vertices[1].position.x;
        const float bottom = q.vertices[0].position.y, top = q.vertices[2].position.y;
        const float slack = 0.15f;  // side bearings and the picture's clear border
        const int anchor = static_cast<int>(c.anchor);
        if (c.column < 0) {
            EXPECT_GT(left, -slack) << anchor;
        } else if (c.column > 0) {
            EXPECT_LT(right, slack) << anchor;
        } else {
            // Left and right are equally far from the origin when their sum is near zero.
            EXPECT_NEAR(left + right, 0.0f, slack) << anchor;
        }
        if (c.row < 0) {
            EXPECT_LT(top, slack) << anchor;
        } else if (c.row > 0) {
            EXPECT_GT(bottom, -0.4f) << anchor;  // descenders may reach below the line
        } else {
            // Vertically the picture only has to reach over both sides of the origin; it need not
            // be centred on it exactly.
            EXPECT_LT(bottom, 0.0f) << anchor;
            EXPECT_GT(top, 0.0f) << anchor;
        }
    }
}

TEST(WorldText, BakesOnlyWhenTheStringFontOrAlignmentChangesAndScalesWithSizeAndObject) {
    TextScene s;
    ASSERT_TRUE(s.font);
    ASSERT_TRUE(s.text.Picture());
    EXPECT_EQ(s.text.BakeCount(), 1);
    const glm::vec2 size = s.text.Size();
    EXPECT_GT(size.x, size.y);  // five capitals are wider than tall

    // None of these three needs a new picture: the colour goes into the vertices, the font size
    // scales the quad, and the string is the one already baked. The Geometry call gives a pending
    // bake the chance to happen before the count is read.
    s.text.SetColor({1, 0, 0, 1});
    s.text.SetFontSize(2.0f);
    s.text.SetText("POWER");
    Geometry(s.text, s.camera);
    EXPECT_EQ(s.text.BakeCount(), 1);
    EXPECT_NEAR(s.text.Size().x, size.x * 2.0f, 1e-4f);
    EXPECT_EQ(Geometry(s.text, s.camera).vertices[0].color, glm::vec4(1, 0, 0, 1));

    s.object.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    const Quad q = Geometry(s.text, s.camera);
    // Font size 2 and object scale 0.5 cancel out, so the bottom edge is as long as the first size
    // measured. Size() leaves the object's scale out; the geometry includes it.
    EXPECT_NEAR(glm::length(q.vertices[1].position - q.vertices[0].position), size.x, 1e-3f);

    s.text.SetText("ON");
    // Asking for the size is enough to see the new string; no geometry has to be built first.
    EXPECT_LT(s.text.Size().x, size.x * 2.0f);
    EXPECT_EQ(s.text.BakeCount(), 2);

    // Nothing to draw: no picture, no quad, empty bounds.
    s.text.SetText("");
    EXPECT_FALSE(s.text.Picture());
    EXPECT_TRUE(Geometry(s.text, s.camera).vertices.empty());
    EXPECT_TRUE(s.text.WorldBounds().empty);
    // A string of spaces is not empty but has no visible glyph, so it gives no quad either.
    s.text.SetText("   ");
    EXPECT_TRUE(Geometry(s.text, s.camera).vertices.empty());
}

TEST(WorldText, JapaneseTakesItsShapesFromTheFallbackFont) {
    TextScene s;
    auto jp = LoadFont("NotoSansCJKjp-Bold-subset.otf");
    ASSERT_TRUE(s.font && jp);
    s.text.SetText("設定");
    const glm::vec2 boxes = s.text.Size();  // drawn as missing-glyph boxes by the Latin face alone
    // A second copy of the Latin font gets the fallback, so the one in the scene stays without.
    // The chain is complete before SetFont, so the first bake with this font already finds the
    // Japanese shapes.
    auto chained = LoadFont("NotoSans-Bold-subset.ttf");
    ASSERT_TRUE(chained);
    chained->SetFallbacks({jp});
    s.text.SetFont(chained);
    ASSERT_TRUE(s.text.Picture());
    // Two full-width characters: about two ems wide.
    EXPECT_NEAR(s.text.Size().x, 2.0f, 0.3f);
    // Taking other shapes must change the size; an equal one would mean the picture with the boxes
    // was still in use.
    EXPECT_NE(s.text.Size(), boxes);
}

TEST(WorldText, DrawnOffscreenItShowsWhereItStands) {
    Log::SetEchoToStderr(false);
    constexpr int kWidth = 270, kHeight = 480;
    std::string error;
    auto gl = OffscreenGl::Create(kWidth, kHeight, error);
    ASSERT_NE(gl, nullptr) << "offscreen GL is needed to draw without a display: " << error;
    Scene scene(3);
    auto& render = scene.AddSystem(std::make_unique<RenderSystem>());
    BuildDemoRoom(scene);
    const Camera* camera = Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    auto font = LoadFont("NotoSans-Bold-subset.ttf");
    ASSERT_TRUE(font);
    GameObject& label = scene.CreateObject("Label");
    // Six units straight ahead of the room's camera, so the label lands in the middle of the
    // picture wherever that camera stands.
    const glm::vec3 at = camera->GetTransform().Position() + camera->GetTransform().Forward() * 6.0f;
    label.GetTransform().SetPosition(at);
    auto& text = label.AddComponent<WorldText>();
    text.SetFont(font);
    text.SetText("ON 100");
    text.SetFontSize(0.8f);
    text.SetColor({1.0f, 0.1f, 0.1f, 1.0f});

    ASSERT_TRUE(render.AttachGl(gl->Target()));
    scene.RunFrame();
    // Read while the context is still attached. The result holds its own pixels, so the checks
    // below can run after the detach.
    const auto picture = render.ReadPixels();
    render.DetachGl();
    ASSERT_TRUE(picture);
    const auto file = std::filesystem::path(WATTWAY_BINARY).parent_path() / "world_text.png";
    EXPECT_TRUE(WritePng(file, *picture)) << file;
    // Red ink somewhere around the middle of the picture, none in a corner.
    auto redAround = [&](int cx, int cy, int r) {
        int red = 0;
        // The window is cut off at the picture's edges so that no index falls outside the pixels.
        for (int y = std::max(0, cy - r); y < std::min(kHeight, cy + r); ++y) {
            for (int x = std::max(0, cx - r); x < std::min(kWidth, cx + r); ++x) {
                const std::size_t p = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                // Strong red with little green and blue; white or grey parts of the room fail the
                // last two tests.
                if (picture->rgba[p] > 180 && picture->rgba[p + 1] < 90 && picture->rgba[p + 2] < 90) ++red;
            }
        }
        return red;
    };
    // More than 100 of the 120 by 120 pixels around the centre have to be red, which a few stray
    // ones could not reach.
    EXPECT_GT(redAround(kWidth / 2, kHeight / 2, 60), 100);
    // The corner, pixels 0 to 19 each way, shows that the red comes from the label and not from
    // the whole picture being tinted.
    EXPECT_EQ(redAround(10, 10, 10), 0);
}

}  // namespace world_text_test
