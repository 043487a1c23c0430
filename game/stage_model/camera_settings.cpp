/*
 * Pushes the stored view values onto the rig and its camera; changed fields show only after
 * Refresh runs.
 */
#include "game/stage_model/camera_settings.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

void CameraSettings::Refresh() {
    engine::Transform& rig = GetTransform();
    const glm::vec3 euler = rig.EulerAngles();
    rig.SetEulerAngles({angleX, euler.y, euler.z});
    engine::GameObject* camera = camera_.Get();
    // The rig is already turned; only the lens and distance need the camera.
    if (!camera) return;
    if (auto* lens = camera->GetComponent<engine::Camera>()) lens->SetFieldOfView(fieldOfView);
    glm::vec3 local = camera->GetTransform().LocalPosition();
    local.z = distanceZ;
    camera->GetTransform().SetLocalPosition(local);
}
