#pragma once
// A camera looks along its object's forward (+Z) with its up (+Y) up, in the world frame of the
// engine (X right, Y up, Z forward, left-handed). Only the projection converts to GL's clip space;
// callers never see GL's convention. The object's scale does not affect the view.
//
// Spaces of the conversions:
//  - screen: the virtual screen, 1080 x 1920 pixels, origin at the BOTTOM-LEFT, X right, Y up
//    (virtual_screen.h), whatever the window's size; the z of a screen point is the distance in
//    world units in front of the camera, measured along its forward;
//  - viewport: the same rectangle as 0..1 in X and Y (bottom-left 0, 0), z as for screen.
// A point behind the camera converts to a screen point with negative z.
//
// The main camera is the first active, enabled camera on an object tagged "MainCamera" (in scene
// order); when no camera carries the tag, the first active, enabled camera.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ray.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    // The main camera of the active scene (Scene::Active()), or none.
    static Camera* Main();
    static Camera* Main(const Scene& scene);

    // Vertical field of view in degrees, for perspective cameras.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units, for orthographic cameras.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    // Keeps 0 < near < far; a bad pair is logged and ignored.
    void SetClipPlanes(float nearPlane, float farPlane);
    glm::vec4 BackgroundColor() const { return background_; }
    void SetBackgroundColor(glm::vec4 color) { background_ = color; }
    // Layers (bit i = layer i) this camera draws; all by default.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    // Width over height of the screen: always 9:16, as the content is letterboxed.
    float Aspect() const;
    float PixelWidth() const;
    float PixelHeight() const;

    // World to camera space (camera at the origin, looking along +Z, Y up; left-handed).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 CameraToWorldMatrix() const;
    // Camera space to GL clip space (the one place GL's convention appears).
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ClipFromWorld() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // A ray from the near plane through a screen point (x, y; any z is ignored): from the camera's
    // position outwards for a perspective camera, along forward for an orthographic one.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

private:
    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec4 background_{0.75f, 0.85f, 0.95f, 1.0f};
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
