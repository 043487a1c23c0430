// The visibility probe: whether the main camera would draw each renderer, decided in frame phase 6
// by a frustum test, with no GL context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"

namespace {

using engine::Camera;
using engine::MeshRenderer;
using engine::Scene;

// A camera at the origin looking along +Z, 90 degrees high: at depth 10 the view reaches
// y = +-10 and x = +-5.625.
class Visibility : public ::testing::Test {
protected:
    // No GL target is attached in this fixture, so what the tests read comes from the frame phases
    // alone. The camera keeps its default transform, and the coordinates in the tests count on
    // that.
    void SetUp() override {
        scene.AddSystem(std::make_unique<engine::RenderSystem>());
        auto& cameraObject = scene.CreateObject("Camera");
        cameraObject.SetTag(Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
        // These two depths bound the near and far cases below: a box must reach past z = 0.5 or
        // start before z = 50 to count.
        camera->SetClipPlanes(0.5f, 50.0f);
    }

    // `size` is the full edge length and the box is centred on `position`, so the default reaches
    // 0.5 to each side. The object has no parent, so `position` is also its place in the world.
    MeshRenderer& Box(const std::string& name, glm::vec3 position, float size = 1.0f) {
        auto& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(engine::shapes::Box(glm::vec3(size)), engine::Material::Create({1, 1, 1, 1}));
    }

    Scene scene;
    // Points at a component that belongs to the scene's own object, so it is not deleted here.
    Camera* camera = nullptr;
};

// A box counts as visible as soon as part of it reaches into the view, even with its centre
// outside. Boxes do not hide each other: the one at z = 50.3 stands right behind the one at z = 10
// and is still expected visible.
TEST_F(Visibility, InsideOutsideAndStraddlingTheView) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool visible;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"near the top-left corner", {-5, 9, 10}, true},
        {"behind the camera", {0, 0, -10}, false},
        {"left of the view", {-8, 0, 10}, false},
        {"above the view", {0, 12, 10}, false},
        {"past the far plane", {0, 0, 60}, false},
        {"closer than the near plane", {0, 0, -0.2f}, false},  // reaches z = 0.3
        {"straddling the left edge", {-5.8f, 0, 10}, true},    // reaches x = -5.3 inside -5.625
        {"straddling the far plane", {0, 0, 50.3f}, true},     // reaches z = 49.8
        {"straddling the near plane", {0, 0, 0.2f}, true},     // reaches z = 0.7
        {"just outside the right edge", {6.5f, 0, 10}, false}, // starts at x = 6.0; the view reaches 5.9 at z = 10.5
    };
    // Kept in the order of `cases`, so one index pairs each renderer with its expectation.
    std::vector<MeshRenderer*> boxes;
    for (const Case& c : cases) boxes.push_back(&Box(c.name, c.position));
    scene.RunFrame();
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(boxes[i]->IsVisible(), cases[i].visible) << cases[i].name;
}

TEST_F(Visibility, FollowsMovesDisablingLayersAndTheCamera) {
    MeshRenderer& box = Box("box", {0, 0, 10});
    scene.RunFrame();
    EXPECT_TRUE(box.IsVisible());

    box.GetTransform().SetPosition({0, 0, -10});
    scene.RunFrame();
    EXPECT_FALSE(box.IsVisible()) << "moved behind the camera";

    // Back in view, so that being disabled is the one reason left for staying hidden.
    box.GetTransform().SetPosition({0, 0, 10});
    box.SetEnabled(false);
    scene.RunFrame();
    EXPECT_FALSE(box.IsVisible()) << "disabled";

    box.SetEnabled(true);
    box.GetGameObject().SetActive(false);
    EXPECT_FALSE(box.IsVisible()) << "deactivated: cleared at once";
    box.GetGameObject().SetActive(true);

    box.GetGameObject().SetLayer(5);
    // The mask has one bit per layer: clearing bit 5 drops the box's layer and leaves the others
    // drawn.
    camera->SetCullingMask(~(1u << 5));
    scene.RunFrame();
    EXPECT_FALSE(box.IsVisible()) << "layer not drawn by the camera";
    camera->SetCullingMask(0xFFFFFFFFu);

    camera->GetTransform().SetEulerAngles({0, 180, 0});
    scene.RunFrame();
    EXPECT_FALSE(box.IsVisible()) << "camera turned away";

    camera->SetEnabled(false);
    // Turned back towards the box, so the hidden result can come only from the disabled camera.
    camera->GetTransform().SetEulerAngles({0, 0, 0});
    scene.RunFrame();
    EXPECT_FALSE(box.IsVisible()) << "no main camera";
}

// The scale has to reach the bounds: unscaled, a box at x = -7.2 would end at -6.7, outside the
// view's -5.625 at that depth.
TEST_F(Visibility, ScaledAndParentedBoundsCount) {
    // A small box whose parent scales it up reaches into the view.
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalScale(glm::vec3(4.0f));
    auto& child = scene.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({-1.8f, 0, 2.5f});  // world (-7.2, 0, 10), 4 wide: reaches -5.2
    auto& r = child.AddComponent<MeshRenderer>(engine::shapes::Box(glm::vec3(1.0f)), nullptr);
    scene.RunFrame();
    EXPECT_TRUE(r.IsVisible());
    // With the parent at scale 1 and at the origin, the child's local position is its world
    // position again.
    parent.GetTransform().SetLocalScale(glm::vec3(1.0f));
    child.GetTransform().SetLocalPosition({-8.0f, 0, 10});  // 1 wide at x = -8: outside
    scene.RunFrame();
    EXPECT_FALSE(r.IsVisible());
}

TEST_F(Visibility, ComputedInPhaseSixWithTheCallback) {
    MeshRenderer& box = Box("box", {0, 0, -10});
    MeshRenderer& other = Box("other", {0, 0, 10});
    std::vector<std::string> journal;
    box.SetOnWillRender([&] { journal.push_back("will render at frame " + std::to_string(scene.Time().frameCount)); });
    // LateUpdate comes just before the probe, and the observer hears of a phase after its work:
    // the callback's entry precedes "after probe".
    scene.SetPhaseObserver([&](engine::FramePhase p) {
        if (p == engine::FramePhase::LateUpdate) journal.push_back(std::string("before probe ") + (box.IsVisible() ? "visible" : "hidden"));
        if (p == engine::FramePhase::Visibility) journal.push_back(std::string("after probe ") + (box.IsVisible() ? "visible" : "hidden"));
    });
    scene.RunFrame();
    box.GetTransform().SetPosition({0, 0, 10});
    scene.RunFrame();
    // In the second frame the box has already moved into view but still reads hidden before the
    // probe: the flag keeps its old value until phase 6. The first frame, with the box behind the
    // camera, makes no callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"before probe hidden", "after probe hidden", "before probe hidden",
                                                 "will render at frame 2", "after probe visible"}));

    // A callback may destroy another renderer: the probe goes on without it.
    box.SetOnWillRender([&] { scene.DestroyImmediate(other.GetGameObject()); });
    // This relies on `box`, created first, being probed first; `other` is in view too and would
    // otherwise be called.
    other.SetOnWillRender([] { ADD_FAILURE() << "destroyed renderer called back"; });
    scene.SetPhaseObserver(nullptr);
    scene.RunFrame();
    // Looked up by name because the reference `other` dangles once its object is destroyed.
    EXPECT_EQ(scene.Find("other"), nullptr);
    EXPECT_TRUE(box.IsVisible());
}

TEST_F(Visibility, LinesAndEmptyRenderers) {
    auto& lineObject = scene.CreateObject("line");
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetPositions({{-20, 0, 10}, {-8, 0, 10}});
    auto& empty = scene.CreateObject("empty").AddComponent<MeshRenderer>();
    scene.RunFrame();
    EXPECT_FALSE(line.IsVisible());
    EXPECT_FALSE(empty.IsVisible()) << "no mesh, nothing to draw";
    // Only the second point moves; the first stays outside at x = -20, so the segment between them
    // is what brings the line into view.
    line.SetPosition(1, {0, 0, 10});  // now crosses into the view
    scene.RunFrame();
    EXPECT_TRUE(line.IsVisible());
}

}  // namespace
