/*
 * Looks up the main camera's shake only while the handle is empty, then keeps it for later calls.
 */
#include "game/devices/my_effector.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

void MyEffector::Shake() {
    if (!CameraShake) {
        if (engine::Camera* camera = engine::Camera::Main(GetScene())) CameraShake = camera->GetGameObject().GetComponent<::CameraShake>();
    }
    if (::CameraShake* shake = CameraShake.Get()) shake->Shake();
}
