// Camera conversions against values worked out by hand. With a 90 degree vertical field of view,
// tan(45) = 1, so a point at depth d on the top edge of the view has y = d, and on the right edge
// x = d * 9/16. Screen points are virtual-screen pixels, 1080 x 1920, origin bottom-left.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace {

using engine::Camera;
using engine::Scene;

constexpr float kAspect = 1080.0f / 1920.0f;  // 0.5625

// The text names the table row, since a failure inside a loop would otherwise not show which case
// it came from.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
};

// The z of screen is the depth along the view direction, not the distance: the point (0, 10, 10)
// seen from the origin has depth 10, although it is about 14.1 away.
struct Case {
    const char* name;
    Pose pose;
    glm::vec3 world;
    glm::vec3 screen;
};

// The scene owns the camera's object, so the reference is good only while that scene lives; the
// loops build a new scene for each case. The orthographic size of 5 is half the view's height,
// which puts the top edge at y = 5.
Camera& MakeCamera(Scene& scene, const Pose& pose) {
    auto& object = scene.CreateObject("Camera");
    object.GetTransform().SetPosition(pose.position);
    object.GetTransform().SetEulerAngles(pose.euler);
    auto& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(90.0f);
    camera.SetOrthographic(pose.orthographic);
    camera.SetOrthographicSize(5.0f);
    camera.SetClipPlanes(0.5f, 100.0f);
    return camera;
}

const Pose kAtOrigin{{0, 0, 0}, {0, 0, 0}, false};
const Pose kTurnedRight{{0, 0, 0}, {0, 90, 0}, false};     // looks along +X; its right is -Z
// The 45 degree pitch turns the view direction to (0, -1, 1) / sqrt(2). From (0, 10, -10) that
// line passes through the origin at depth sqrt(200), about 14.142.
const Pose kAboveLookingDown{{0, 10, -10}, {45, 0, 0}, false};
const Pose kOrtho{{0, 0, 0}, {0, 0, 0}, true};
const Pose kOrthoMoved{{3, -2, -4}, {0, 0, 0}, true};

// Half way right, at depth 10: the view's half width is 10 * 0.5625 = 5.625, x is half of that,
// and the pixel is 540 + 270 = 810. Orthographic, y = 2.5 of 5: 960 + 480 = 1440 at whatever
// depth. For the moved camera, the depth is 1 - (-4) = 5.
const Case kCases[] = {
    {"centre of view", kAtOrigin, {0, 0, 10}, {540, 960, 10}},
    {"top edge", kAtOrigin, {0, 10, 10}, {540, 1920, 10}},
    {"half way up", kAtOrigin, {0, 5, 10}, {540, 1440, 10}},
    {"half way right", kAtOrigin, {10 * kAspect * 0.5f, 0, 10}, {810, 960, 10}},
    {"bottom-left corner", kAtOrigin, {-4 * kAspect, -4, 4}, {0, 0, 4}},
    {"behind the camera has negative depth", kAtOrigin, {0, 0, -5}, {540, 960, -5}},
    {"turned camera: ahead is +X", kTurnedRight, {10, 0, 0}, {540, 960, 10}},
    {"turned camera: its right is -Z", kTurnedRight, {10, 0, -10 * kAspect * 0.5f}, {810, 960, 10}},
    {"tilted camera sees the origin in the middle", kAboveLookingDown, {0, 0, 0}, {540, 960, 14.1421356f}},
    {"orthographic centre", kOrtho, {0, 0, 7}, {540, 960, 7}},
    {"orthographic top-right", kOrtho, {5 * kAspect, 5, 3}, {1080, 1920, 3}},
    {"orthographic ignores depth", kOrtho, {-5 * kAspect, 2.5f, 60}, {0, 1440, 60}},
    {"orthographic moved", kOrthoMoved, {3, -2, 1}, {540, 960, 5}},
};

TEST(CameraConversions, WorldToScreenMatchesHandComputedValues) {
    for (const Case& c : kCases) {
        Scene scene;
        Camera& camera = MakeCamera(scene, c.pose);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f, c.name);
        // Viewport coordinates are the same point as a fraction of the screen size, with the depth
        // left in world units.
        ExpectNear(camera.WorldToViewportPoint(c.world), {c.screen.x / 1080.0f, c.screen.y / 1920.0f, c.screen.z}, 1e-4f, c.name);
    }
}

TEST(CameraConversions, ScreenToWorldInvertsWorldToScreen) {
    for (const Case& c : kCases) {
        if (c.screen.z <= 0) continue;  // points behind the camera have no screen point to return from
        Scene scene;
        Camera& camera = MakeCamera(scene, c.pose);
        // The first check starts from the hand-computed pixel, so it does not depend on
        // WorldToScreenPoint; the other two feed the camera's own results back, once in pixels and
        // once as viewport fractions.
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.name);
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(c.world)), c.world, 1e-3f, c.name);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(c.world)), c.world, 1e-3f, c.name);
    }
}

TEST(CameraConversions, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    struct RayCase {
        const char* name;
        Pose pose;
        glm::vec2 screen;
        glm::vec3 origin;
        glm::vec3 direction;
    };
    const float nearTop = 0.5f;  // the near plane at 0.5: its top edge is at y = 0.5
    // At the near plane the top-right corner is at x = 0.5 * 0.5625 = 0.28125, y = 0.5. In the
    // orthographic case the right edge is at 5 * 0.5625 = 2.8125, and the direction stays +Z
    // because only the origin moves with the pixel.
    const RayCase cases[] = {
        {"centre", kAtOrigin, {540, 960}, {0, 0, 0.5f}, {0, 0, 1}},
        {"top-right corner", kAtOrigin, {1080, 1920}, {nearTop * kAspect, nearTop, 0.5f}, glm::normalize(glm::vec3(kAspect, 1, 1))},
        {"turned camera centre", kTurnedRight, {540, 960}, {0.5f, 0, 0}, {1, 0, 0}},
        {"tilted camera centre", kAboveLookingDown, {540, 960}, glm::vec3(0, 10, -10) + 0.5f * glm::normalize(glm::vec3(0, -1, 1)),
         glm::normalize(glm::vec3(0, -1, 1))},
        {"orthographic rays are parallel", kOrtho, {1080, 960}, {5 * kAspect, 0, 0.5f}, {0, 0, 1}},
    };
    for (const RayCase& c : cases) {
        Scene scene;
        Camera& camera = MakeCamera(scene, c.pose);
        const engine::Ray ray = camera.ScreenPointToRay(c.screen);
        ExpectNear(ray.origin, c.origin, 1e-4f, c.name);
        ExpectNear(ray.direction, c.direction, 1e-4f, c.name);
        // The ray meets the world point that converts back to the same screen point.
        const glm::vec3 far = ray.GetPoint(20.0f);
        // Only x and y are compared, because the distance of 20 along the ray is not a depth: for
        // the corner ray the depth comes to about 13.6.
        const glm::vec3 back = camera.WorldToScreenPoint(far);
        EXPECT_NEAR(back.x, c.screen.x, 0.05f) << c.name;
        EXPECT_NEAR(back.y, c.screen.y, 0.05f) << c.name;
    }
}

TEST(CameraConversions, ProjectionPutsNearAndFarAtGlDepthLimits) {
    Scene scene;
    Camera& camera = MakeCamera(scene, kAtOrigin);
    const glm::mat4 p = camera.ProjectionMatrix();
    // Camera space looks along +z here, so the near plane is at z = 0.5 and the far plane at z =
    // 100. Dividing by w gives normalised depth, which runs from -1 to 1 in GL.
    const glm::vec4 nearClip = p * glm::vec4(0, 0, 0.5f, 1);
    const glm::vec4 farClip = p * glm::vec4(0, 0, 100.0f, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
    // Right in camera space is right on the screen: no mirror at the projection.
    const glm::vec4 right = p * glm::vec4(1, 0, 5, 1);
    EXPECT_GT(right.x / right.w, 0.0f);
}

TEST(CameraConversions, BadSettingsAreRefusedAndKept) {
    Scene scene;
    Camera& camera = MakeCamera(scene, kAtOrigin);
    // Both ends of the angle range are refused: 0 gives a view without height, and at 180 the
    // tangent of the half angle has no finite value.
    camera.SetFieldOfView(0.0f);
    camera.SetFieldOfView(180.0f);
    camera.SetClipPlanes(5.0f, 1.0f);
    // The far value of 10 would be fine by itself, so a far plane still at 100 shows that the pair
    // is refused as a whole.
    camera.SetClipPlanes(0.0f, 10.0f);
    camera.SetOrthographicSize(-1.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 90.0f);
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 100.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
}

TEST(CameraConversions, MainCameraPrefersTheTaggedOne) {
    Scene scene;
    auto& plain = scene.CreateObject("Plain").AddComponent<Camera>();
    // An untagged camera serves as long as there is no tagged one; the tagged camera then wins
    // although it was created later.
    EXPECT_EQ(Camera::Main(scene), &plain);
    auto& tagged = scene.CreateObject("Tagged");
    tagged.SetTag(Camera::kMainCameraTag);
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &main);
    // Disabling the component takes a camera out of the choice, and so does deactivating its
    // object further down. With both out there is no main camera, and the result is null.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &plain);
    plain.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

}  // namespace
