#pragma once
// Where devices reach the dark overlay and the camera shake: a scene singleton.
#include <string_view>

#include "engine/core/handle.h"
#include "game/devices/dark_light.h"
#include "game/feedback/camera_shake.h"
#include "game/kit/singleton_component.h"

class MyEffector : public QuillonUtilities::SingletonComponent<MyEffector> {
public:
    static constexpr std::string_view kTypeName = "MyEffector";

    // Scene data; the camera shake is the main camera's when not set.
    engine::Handle<::DarkLight> DarkLight;
    engine::Handle<::CameraShake> CameraShake;

    // Shakes the camera when there is a shake to use.
    void Shake();
};
