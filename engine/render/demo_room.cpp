/*
 * Builds a small room of toys entirely in code, as a scene that exercises meshes, light, fog, soft
 * shadows, a tube, a line and touch input. BuildDemoRoom hangs every object under one root and
 * returns it, while two private components do the per-frame work: one turns a block, the other
 * moves a marker under the finger. Meshes and materials are shared pointers, reused by several
 * objects where the shape or colour is the same. The fog and ambient settings go to the render
 * system instead, so they do not belong to the root.
 */
#include "engine/render/demo_room.h"

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "engine/render/soft_spot.h"
#include "engine/render/tube_mesh.h"

namespace engine {
namespace {

class Spinner : public Component {
public:
    explicit Spinner(float degreesPerSecond) : speed_(degreesPerSecond) {}

protected:
    // Scaling by the frame time keeps the speed independent of the frame rate: 30 degrees a second
    // is half a degree in a 1/60 s frame.
    void Update() override { GetTransform().Rotate({0.0f, speed_ * Time().deltaTime, 0.0f}); }

private:
    float speed_;
};

// Puts the object where a ray through the touch meets the floor, while the finger is down.
class TouchMarker : public Component {
protected:
    void Update() override {
        // The input system and camera are looked up on every update, so no pointer is held that
        // could outlive its object and a change of main camera is followed at once.
        InputSystem* input = GetScene().GetSystem<InputSystem>();
        Camera* camera = Camera::Main(GetScene());
        MeshRenderer* r = GetGameObject().GetComponent<MeshRenderer>();
        if (!r) return;
        bool show = input && camera && input->IsTouching();
        if (show) {
            const Ray ray = camera->ScreenPointToRay(input->Position());
            // Only a ray that points downwards can meet the floor. The small margin also keeps the
            // division below away from zero for nearly level rays.
            show = ray.direction.y < -1e-4f;
            // Solves origin.y + d * direction.y = 0.35 for the distance d. From a height of 10.35
            // with direction.y = -0.5, d is 20. The plane is at the marker's resting height, which
            // holds its sphere of radius 0.25 just clear of the floor.
            if (show) GetTransform().SetPosition(ray.GetPoint((0.35f - ray.origin.y) / ray.direction.y));
        }
        // Only the renderer is switched, so this component goes on updating and can show the
        // marker at the next touch.
        if (r->Enabled() != show) r->SetEnabled(show);
    }
};

std::shared_ptr<Material> Paint(float r, float g, float b, const char* name) {
    return Material::Create({r, g, b, 1.0f}, name);
}

void Shadow(Scene& scene, GameObject& parent, const std::shared_ptr<Mesh>& quad, const std::shared_ptr<Material>& paint, glm::vec3 at,
            float width) {
    GameObject& o = scene.CreateObject("Shadow", &parent);
    // The quad lies 0.01 above the floor so the two surfaces do not fight for the same depth; at.y
    // is ignored. The sideways shift grows with the size: a width of 2 moves it by 0.24 in x and
    // -0.2 in z.
    o.GetTransform().SetLocalPosition({at.x + 0.12f * width, 0.01f, at.z - 0.1f * width});
    o.GetTransform().SetLocalScale({width, 1.0f, width});
    o.AddComponent<MeshRenderer>(quad, paint);
}

// Returns the new object so that a caller can add components to it. Positions are relative to the
// parent, and the heights passed below treat each mesh as centred on its origin.
GameObject& Block(Scene& scene, GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

}  // namespace

GameObject& BuildDemoRoom(Scene& scene) {
    GameObject& root = scene.CreateObject("DemoRoom");
    // Serves as both fog colour and camera background, so distant surfaces fade into the backdrop
    // without an edge.
    const glm::vec4 sky{0.80f, 0.87f, 0.95f, 1.0f};

    // A scene without a render system still gets all its objects; only these settings are skipped.
    if (RenderSystem* render = scene.GetSystem<RenderSystem>()) {
        RenderEnvironment& env = render->Environment();
        env.ambientColor = {0.62f, 0.64f, 0.72f};
        env.ambientIntensity = 1.0f;
        env.fog = true;
        env.fogMode = FogMode::Linear;
        env.fogColor = glm::vec3(sky);
        // Linear fog begins at 18 and is complete at 45, so a surface 31.5 away is half fogged.
        env.fogStart = 18.0f;
        env.fogEnd = 45.0f;
    }

    // The camera rig: tilted down, the camera behind it along the rig's -Z.
    GameObject& rig = scene.CreateObject("CameraRig", &root);
    // Turning the rig swings the camera around the room's centre. At 52 degrees and 17 units back
    // it ends up about 13.4 high and 10.5 towards -Z, still looking at the centre.
    rig.GetTransform().SetLocalEulerAngles({52.0f, 0.0f, 0.0f});
    GameObject& cameraObject = scene.CreateObject("Main Camera", &rig);
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -17.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(50.0f);
    // The far plane lies well beyond the fog's end at 45, so things are fully fogged before they
    // are clipped.
    camera.SetClipPlanes(0.3f, 100.0f);
    camera.SetBackgroundColor(sky);

    GameObject& sun = scene.CreateObject("Sun", &root);
    // Only the rotation is set, as a directional light has no use for a position.
    sun.GetTransform().SetLocalEulerAngles({58.0f, -35.0f, 0.0f});
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.SetColor({1.0f, 0.96f, 0.88f});
    light.SetIntensity(0.62f);

    const auto floorPaint = Paint(0.56f, 0.74f, 0.93f, "Floor");
    const auto wallPaint = Paint(0.98f, 0.93f, 0.82f, "Wall");
    // A thickness of 0.4 centred at -0.2 puts the top at y = 0, the level that the toys' heights
    // are measured from.
    Block(scene, root, "Floor", shapes::RoundedBox({8.0f, 0.4f, 12.0f}, 0.15f, 3), floorPaint, {0.0f, -0.2f, 0.0f});
    const auto wallX = shapes::RoundedBox({0.5f, 1.2f, 12.5f}, 0.2f, 3);
    // The side walls are 0.5 thick, so centres at 4.25 put their inner faces at 4, the edge of the
    // 8-wide floor. The back wall follows the same sum in z: 6.25 - 0.25 = 6. The side facing the
    // camera stays open.
    Block(scene, root, "WallLeft", wallX, wallPaint, {-4.25f, 0.4f, 0.0f});
    Block(scene, root, "WallRight", wallX, wallPaint, {4.25f, 0.4f, 0.0f});
    Block(scene, root, "WallBack", shapes::RoundedBox({9.0f, 1.6f, 0.5f}, 0.2f, 3), wallPaint, {0.0f, 0.6f, 6.25f});

    const auto red = Paint(0.94f, 0.36f, 0.36f, "Red");
    const auto yellow = Paint(1.0f, 0.82f, 0.30f, "Yellow");
    const auto green = Paint(0.42f, 0.80f, 0.48f, "Green");
    const auto purple = Paint(0.66f, 0.50f, 0.88f, "Purple");
    const auto orange = Paint(1.0f, 0.60f, 0.30f, "Orange");
    // One mesh serves three blocks, so a change to it shows on all of them. Their y of 0.6 is half
    // its height.
    const auto block = shapes::RoundedBox({1.2f, 1.2f, 1.2f}, 0.18f, 3);
    Block(scene, root, "RedBlock", block, red, {-2.2f, 0.6f, 3.2f}, {0, 20, 0});
    Block(scene, root, "YellowBlock", block, yellow, {2.0f, 0.6f, 3.6f}, {0, -15, 0});
    Block(scene, root, "GreenBlock", block, green, {-1.8f, 0.6f, -2.8f}, {0, 35, 0});
    GameObject& spinning = Block(scene, root, "PurpleBlock", shapes::RoundedBox({1.4f, 0.8f, 1.4f}, 0.25f, 3), purple, {1.6f, 0.4f, -1.0f});
    spinning.AddComponent<Spinner>(30.0f);
    Block(scene, root, "Drum", shapes::Cylinder(0.6f, 1.0f, 28), orange, {0.2f, 0.5f, 1.2f});
    Block(scene, root, "Ball", shapes::Sphere(0.5f, 28, 18), red, {-2.6f, 0.5f, 0.4f});
    // The 90 degree turn about z lays the capsule on its side, which is why its height above the
    // floor is its radius, 0.35.
    Block(scene, root, "Pill", shapes::Capsule(0.35f, 1.6f, 24, 10), green, {2.6f, 0.35f, 0.8f}, {0, 30, 90});
    Block(scene, root, "Box", shapes::Box({0.8f, 0.8f, 0.8f}), purple, {-0.4f, 0.4f, -4.4f}, {0, 10, 0});

    // Contact shadows that set the toys on the floor.
    const auto shadowPaint = SoftSpotMaterial("Shadow", {40, 50, 90}, 150.0f);
    // The quad is one unit wide, so the scale set in Shadow is the shadow's width in world units.
    const auto quad = shapes::Plane({1.0f, 1.0f});
    // The x and z values repeat the toys' positions above and are not linked to them: moving a toy
    // means changing its entry here too.
    const std::pair<glm::vec3, float> shadows[] = {{{-2.2f, 0, 3.2f}, 2.0f}, {{2.0f, 0, 3.6f}, 2.0f}, {{-1.8f, 0, -2.8f}, 2.0f},
                                                   {{1.6f, 0, -1.0f}, 2.2f}, {{0.2f, 0, 1.2f}, 1.7f}, {{-2.6f, 0, 0.4f}, 1.4f},
                                                   {{2.6f, 0, 0.8f}, 1.9f},  {{-0.4f, 0, -4.4f}, 1.4f}};
    for (const auto& [at, width] : shadows) Shadow(scene, root, quad, shadowPaint, at, width);

    // A cable from the drum to the yellow block, lying on the floor in a loose curve.
    std::vector<glm::vec3> cablePoints;
    // Seventeen points, with both ends included, make sixteen segments.
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        const glm::vec3 a{0.2f, 0.15f, 1.2f}, b{2.0f, 0.15f, 3.6f};
        glm::vec3 p = glm::mix(a, b, t);
        // The sine is zero at the start and practically zero at the end, so the ends stay in place
        // while the middle bows out: at t = 0.5, x goes from 1.1 to 2.2.
        p.x += std::sin(t * 3.14159f) * 1.1f;
        cablePoints.push_back(p);
    }
    auto cable = std::make_shared<Mesh>("Cable");
    BuildTube(*cable, cablePoints, {.radius = 0.09f, .sides = 10, .caps = true});
    // The points are already in room coordinates, so the object must stay at the origin.
    Block(scene, root, "Cable", cable, Paint(0.25f, 0.27f, 0.32f, "Cable"), {0, 0, 0});

    GameObject& lineObject = scene.CreateObject("Path", &root);
    LineRenderer& line = lineObject.AddComponent<LineRenderer>();
    // Runs through the floor positions of the red block, the ball, the green block and the box. At
    // y = 0.05 it lies above the shadow quads.
    line.SetPositions({{-2.2f, 0.05f, 3.2f}, {-2.6f, 0.05f, 0.4f}, {-1.8f, 0.05f, -2.8f}, {-0.4f, 0.05f, -4.4f}});
    line.SetWidth(0.16f);
    line.SetColors({1.0f, 1.0f, 1.0f, 0.95f}, {1.0f, 0.55f, 0.2f, 0.55f});

    GameObject& marker = Block(scene, root, "TouchMarker", shapes::Sphere(0.25f, 16, 10), yellow, {0, 0.35f, 0});
    // Starts hidden, so the marker does not appear before the first touch. Block has just added
    // the renderer, so the pointer is not null.
    marker.GetComponent<MeshRenderer>()->SetEnabled(false);
    marker.AddComponent<TouchMarker>();
    return root;
}

}  // namespace engine
