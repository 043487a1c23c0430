#pragma once
// A stage root with devices whose plugs are told of power by hand (no dragging), stepped frame by
// frame.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/no_battery_object.h"
#include "game/power/effect_requests.h"
#include "game/power/game_layers.h"
#include "game/power/plug.h"

namespace device_test {

class DeviceStage {
public:
    DeviceStage() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        scene.MakeActive();
        engine::PhysicsWorld::Of(scene).SetGravity({0, 0, 0});
        game_layers::NameGameLayers(scene.Layers());
        root = &scene.CreateObject("StageRoot");
    }

    // A device of type T under the stage root with a bare plug; `setUp` runs before the device
    // wakes (as a template would fill it).
    template <class T, class SetUp>
    T& Add(SetUp setUp) {
        engine::GameObject& object = scene.CreateObject("Device", root);
        setUp(object);
        T& device = object.AddComponent<T>();
        engine::GameObject& plugObject = scene.CreateObject("Plug", root);
        plugObject.AddComponent<engine::RigidBody>();
        plug = &plugObject.AddComponent<Plug>();
        plug->SetNoBatteryObject(&device);
        device.SetPlug(plug);
        return device;
    }
    template <class T>
    T& Add() {
        return Add<T>([](engine::GameObject&) {});
    }

    static engine::Animator& AddAnimator(engine::GameObject& object, std::initializer_list<const char*> states) {
        auto& anim = object.AddComponent<engine::Animator>();
        for (const char* s : states) anim.AddState({s, 1.0f, false, {}});
        return anim;
    }

    void Connect() { plug->OnConnected.Raise(); }
    void Disconnect() { plug->OnDisconnected.Raise(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    // Frames for `seconds` of game time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::size_t Effects(std::string_view name) { return EffectRequests::Of(scene).CountOf(name); }

    engine::Scene scene;
    engine::GameObject* root = nullptr;
    Plug* plug = nullptr;
};

}  // namespace device_test
