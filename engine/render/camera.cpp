/*
 * Finds the main camera and converts points between world, viewport and screen space. The screen
 * functions only scale by the virtual screen's size and pass through the viewport ones, which do
 * the projection and its inverse. Matrices are computed on each call from the object's transform
 * and the stored lens values, so there is no cache to refresh after a change. The setters refuse
 * values that would make the projection degenerate and keep the old ones.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/virtual_screen.h"

namespace engine {

Camera* Camera::Main() {
    Scene* scene = Scene::Active();
    return scene ? Main(*scene) : nullptr;
}

Camera* Camera::Main(const Scene& scene) {
    // A tagged camera that is inactive or disabled is passed over, and the untagged search below
    // runs only when no tagged one qualifies.
    for (GameObject* o : scene.FindObjectsWithTag(kMainCameraTag)) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->IsActiveAndEnabled()) return c;
        }
    }
    for (Camera* c : scene.FindObjectsOfType<Camera>()) {
        if (c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too. At 180
    // degrees the tangent of the half angle has no finite value.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Warning("camera field of view " + std::to_string(degrees) + " is outside 0..180 degrees; kept " + std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (!(halfHeight > 0.0f)) {
        Log::Warning("camera orthographic size must be above 0; kept " + std::to_string(orthographicSize_));
        return;
    }
    orthographicSize_ = halfHeight;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The planes are checked and stored as a pair, because equal planes would make the projection
    // divide by zero.
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        Log::Warning("camera clip planes need 0 < near < far; kept " + std::to_string(near_) + ", " + std::to_string(far_));
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

float Camera::Aspect() const { return kVirtualScreenAspect; }
float Camera::PixelWidth() const { return kVirtualScreenWidth; }
float Camera::PixelHeight() const { return kVirtualScreenHeight; }

glm::mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Rotation applies first, then translation. With scale left out, the matrix can always be
    // inverted.
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

glm::mat4 Camera::ProjectionMatrix() const {
    // Camera space and GL's normalised device space are both left-handed with +Z into the screen,
    // so the left-handed projections map one onto the other without a flip.
    if (orthographic_) {
        // Half extents of the view: a size of 5 at 9:16 gives h = 5 and w = 2.8125.
        const float h = orthographicSize_, w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec3 c(WorldToCameraMatrix() * glm::vec4(world, 1.0f));
    const glm::vec4 clip = ProjectionMatrix() * glm::vec4(c, 1.0f);
    // Perspective: w = camera z, which is 0 on the camera plane; such a point maps nowhere finite.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Only x and y are divided; the returned z stays the camera-space distance. Behind a
    // perspective camera w is negative, which mirrors x and y through the centre, so callers must
    // check the sign of z before using them. For an orthographic camera w is 1.
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, c.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 v) const {
    const glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
    glm::vec3 c;
    if (orthographic_) {
        c = {ndc.x * orthographicSize_ * Aspect(), ndc.y * orthographicSize_, v.z};
    } else {
        // The view's half height at distance z is z * t. With 60 degrees and z = 10 the top edge
        // lies about 5.77 above the axis. At z = 0 every viewport point falls on the camera's
        // position.
        const float t = std::tan(glm::radians(fieldOfView_) * 0.5f);
        c = {ndc.x * v.z * t * Aspect(), ndc.y * v.z * t, v.z};
    }
    return glm::vec3(CameraToWorldMatrix() * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The centre pixel position (540, 960) becomes (0.5, 0.5); z is a distance and is not scaled.
glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 s) const { return {s.x / kVirtualScreenWidth, s.y / kVirtualScreenHeight, s.z}; }

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 v) const { return {v.x * kVirtualScreenWidth, v.y * kVirtualScreenHeight, v.z}; }

Ray Camera::ViewportPointToRay(glm::vec2 v) const {
    const glm::vec3 onNear = ViewportToWorldPoint({v, near_});
    // Orthographic rays are parallel and differ only in their origin.
    if (orthographic_) return Ray{onNear, GetTransform().Forward()};
    // near_ is kept above 0, so the point never coincides with the camera and the vector can be
    // normalised.
    return Ray{onNear, glm::normalize(onNear - GetTransform().Position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 s) const {
    return ViewportPointToRay({s.x / kVirtualScreenWidth, s.y / kVirtualScreenHeight});
}

}  // namespace engine
