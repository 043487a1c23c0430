// Batching: renderers that share a material and a mesh are drawn by one call; per-renderer
// material copies, transparency and lines get their own.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

// The camera stands at z = -20 and looks along +z, so an object's depth is its z plus 20 and a
// smaller z is nearer.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        render = &scene.AddSystem(std::make_unique<engine::RenderSystem>());
        auto& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -20});
        cameraObject.AddComponent<engine::Camera>();
    }

    // Makes one object per renderer. Batching goes by shared pointers, so a test passes the same
    // mesh and material again to get a shared call, or a new material to prevent it.
    MeshRenderer& Add(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position) {
        auto& o = scene.CreateObject("o");
        o.GetTransform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    // Each call runs a frame and builds a new list, so a test can change a material and call it
    // again to compare.
    engine::DrawList Frame() {
        scene.RunFrame();
        return render->BuildDrawList(scene);
    }

    engine::Scene scene;
    // Points to the system that scene owns; set in SetUp and valid as long as the scene is.
    engine::RenderSystem* render = nullptr;
};

TEST_F(DrawListTest, SharedMaterialAndMeshMakeOneCall) {
    const auto box = engine::shapes::Box();
    const auto ball = engine::shapes::Sphere();
    const std::shared_ptr<Material> paints[3] = {Material::Create({1, 0, 0, 1}), Material::Create({0, 1, 0, 1}), Material::Create({0, 0, 1, 1})};
    // Three paints over 90 boxes give three batches of 30, and the ten balls add a fourth. The
    // boxes form a grid ten wide, with i / 10 as whole-number division: i = 37 lands in column 7,
    // row 3, at x = 2, y = -1.5.
    for (int i = 0; i < 90; ++i) Add(box, paints[i % 3], {(i % 10) - 5.0f, (i / 10) - 4.5f, 0});
    for (int i = 0; i < 10; ++i) Add(ball, paints[0], {i - 5.0f, 6, 0});
    const engine::DrawList list = Frame();
    EXPECT_EQ(list.DrawCalls(), 4u);
    EXPECT_EQ(list.ObjectCount(), 100u);
    // The red box batch and the red ball batch follow each other.
    ASSERT_EQ(list.opaque.size(), 4u);
    EXPECT_EQ(list.opaque[0].material, paints[0].get());
    EXPECT_EQ(list.opaque[1].material, paints[0].get());
    // 30 boxes and 10 balls. The sum is checked because it holds whichever of the two batches
    // comes first.
    EXPECT_EQ(list.opaque[0].instanceCount + list.opaque[1].instanceCount, 40u);
}

TEST_F(DrawListTest, OpaqueMaterialsDrawFromNearToFarByTheirNearestObject) {
    // The camera stands at z = -20 looking along +z.
    const auto box = engine::shapes::Box();
    const std::shared_ptr<Material> far = Material::Create({1, 0, 0, 1}), middle = Material::Create({0, 1, 0, 1}),
                                    spread = Material::Create({0, 0, 1, 1});
    // The depths are 50 and 55 for far, 60 and 15 for spread, and 30 for middle. Sorted by each
    // material's smallest depth, that gives spread (15), middle (30), far (50), and far takes two
    // calls because it is used with two meshes.
    Add(box, far, {0, 0, 30});
    Add(box, spread, {0, 0, 40});
    Add(box, middle, {0, 0, 10});
    Add(box, spread, {2, 0, -5});  // its nearest object puts the whole material first
    Add(engine::shapes::Sphere(), far, {0, 0, 35});
    const engine::DrawList list = Frame();
    ASSERT_EQ(list.opaque.size(), 4u);
    EXPECT_EQ(list.opaque[0].material, spread.get());
    EXPECT_EQ(list.opaque[0].instanceCount, 2u);
    EXPECT_EQ(list.opaque[1].material, middle.get());
    EXPECT_EQ(list.opaque[2].material, far.get());
    EXPECT_EQ(list.opaque[3].material, far.get());
}

TEST_F(DrawListTest, OwnMaterialCopyLeavesTheSharedOneAlone) {
    const auto box = engine::shapes::Box();
    const auto paint = Material::Create({1, 1, 1, 1});
    MeshRenderer& a = Add(box, paint, {0, 0, 0});
    Add(box, paint, {2, 0, 0});
    EXPECT_EQ(Frame().DrawCalls(), 1u);
    // The first GetMaterial gives this renderer its own copy and puts it in the place of the
    // shared one, so the later call returns the same object. The two boxes then differ in material
    // and no longer fit in one call.
    a.GetMaterial().SetColor({1, 0, 0, 1});
    EXPECT_EQ(paint->Color(), glm::vec4(1, 1, 1, 1)) << "the shared material is not changed";
    EXPECT_EQ(&a.GetMaterial(), a.SharedMaterial().get()) << "the copy is made once";
    EXPECT_EQ(Frame().DrawCalls(), 2u);
}

TEST_F(DrawListTest, TransparentAndLinesDrawFarToNearAfterOpaque) {
    const auto box = engine::shapes::Box();
    auto glass = Material::Create({1, 1, 1, 0.5f});
    glass->SetBlend(engine::BlendMode::Transparent);
    // The glass boxes are at depths 20 and 30 and the line at 25. They share mesh and material but
    // need an entry each, since the line has to be drawn between them.
    Add(box, glass, {0, 0, 0});
    Add(box, glass, {0, 0, 10});
    Add(box, Material::Create({1, 1, 1, 1}), {0, 0, 5});
    auto& line = scene.CreateObject("line").AddComponent<engine::LineRenderer>();
    line.SetPositions({{-1, 0, 5}, {1, 0, 5}, {1, 1, 5}});
    const engine::DrawList list = Frame();
    ASSERT_EQ(list.opaque.size(), 1u);
    ASSERT_EQ(list.transparent.size(), 3u);
    EXPECT_GT(list.transparent[0].depth, list.transparent[1].depth);
    EXPECT_GT(list.transparent[1].depth, list.transparent[2].depth);
    EXPECT_EQ(list.transparent[1].mesh, nullptr) << "the line, in the middle";
    EXPECT_EQ(list.transientIndices.size(), 12u) << "two segments, two triangles each";
}

TEST_F(DrawListTest, HiddenRenderersAreNotDrawn) {
    const auto box = engine::shapes::Box();
    const auto paint = Material::Create({1, 1, 1, 1});
    Add(box, paint, {0, 0, 0});
    Add(box, paint, {0, 0, -40});  // behind the camera
    const engine::DrawList list = Frame();
    // Counts objects and not calls: both boxes share mesh and material, so a batch that wrongly
    // held the hidden one would still be a single call.
    EXPECT_EQ(list.ObjectCount(), 1u);
}

}  // namespace
