#pragma once
// A small room for plug, socket and drag tests: floor, camera, the drag input (touch panel, swipe
// getter, drag controller) and helpers that build devices with a plug on a cable and sockets of
// any kind, and that drag a plug with real touches through the input system.
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/euler.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/rope/rope_system.h"
#include "engine/ui/ui_setup.h"
#include "game/devices/no_battery_object.h"
#include "game/power/drag_input_setup.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/power/player_controller.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/power/power_parts.h"

namespace power_test {

// A device that only counts what it is told.
class CountingDevice : public NoBatteryObject {
public:
    int connects = 0;
    int disconnects = 0;
    void Init() override {
        NoBatteryObject::Init();
        InitRope();
    }
    void OnConnected() override {
        ++connects;
        NoBatteryObject::OnConnected();
    }
    void OnDisconnected() override {
        ++disconnects;
        NoBatteryObject::OnDisconnected();
    }
};

struct DeviceWithPlug {
    CountingDevice* device;
    Plug* plug;
};

class PowerRoom {
public:
    explicit PowerRoom(glm::vec3 cameraPosition = {0, 30, -18}) {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        scene.MakeActive();
        input = &scene.AddSystem(std::make_unique<engine::InputSystem>());
        engine::AddUiSystem(scene);
        engine::PhysicsWorld::Of(scene);
        scene.AddSystem(std::make_unique<engine::RopeSystem>());
        game_layers::NameGameLayers(scene.Layers());

        engine::GameObject& floor = scene.CreateObject("Floor");
        floor.SetTag("Floor");
        floor.SetLayer(game_layers::kFloor);
        auto& box = floor.AddComponent<engine::BoxCollider>();
        box.SetSize({80, 1, 80});
        box.SetCenter({0, -0.5f, 0});

        engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetPosition(cameraPosition);
        cameraObject.GetTransform().SetRotation(engine::LookRotation(glm::normalize(-cameraPosition)));
        camera = &cameraObject.AddComponent<engine::Camera>();

        engine::GameObject& player = scene.CreateObject("Player");
        controller = &AddDragInput(scene, player);
    }

    // A device at `at` with a plug on the floor at `plugAt`, its cable `ropeLength` long.
    DeviceWithPlug AddDevice(glm::vec3 at, glm::vec3 plugAt, float ropeLength = 10.0f, Direction direction = Direction::Up) {
        engine::GameObject& object = scene.CreateObject("Device " + std::to_string(devices.size()));
        object.GetTransform().SetPosition(at);
        engine::GameObject& cable = scene.CreateObject("Cable", &object);
        cable.GetTransform().SetLocalPosition({0, 0.5f, 0});
        auto& rope = cable.AddComponent<MyRope>();
        rope.SetFirst(&cable);
        rope.SetLength(ropeLength);
        auto& device = object.AddComponent<CountingDevice>();

        engine::GameObject& plugObject = scene.CreateObject("Plug " + std::to_string(devices.size()));
        Plug& plug = power_parts::BuildPlug(plugObject);
        plugObject.GetTransform().SetPosition(plugAt + glm::vec3(0, power_parts::kPlugHalfHeight, 0));
        plug.direction = direction;
        plug.SetRope(&rope);
        plug.SetNoBatteryObject(&device);
        device.SetPlug(&plug);
        devices.push_back({&device, &plug});
        return devices.back();
    }

    // A socket object on the floor at `at` whose seat carries a T.
    template <class T>
    T& AddSocket(glm::vec3 at) {
        engine::GameObject& object = scene.CreateObject("Socket " + std::to_string(sockets.size()));
        object.GetTransform().SetPosition(at);
        power_parts::AddSocketBody(object, {1.6f, 0.7f, 1.6f}, {0, 0.35f, 0});
        T& socket = power_parts::AddSeat<T>(object, {0, power_parts::kSeatHeight, 0});
        sockets.push_back(&socket);
        return socket;
    }

    // Builds the stage's links the way the stage builder does: sockets first, then devices.
    void InitAll() {
        for (PlugSocket* s : sockets) s->Init();
        for (auto& d : devices) d.device->Init();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }

    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Presses on the plug, moves the finger to the floor point from which the plug floats over
    // `seatOrPoint` (the finger stays `offset` short of it), holds, and lets go.
    void Drag(const Plug& plug, glm::vec3 over, int moveFrames = 20, int holdFrames = 20, bool release = true) {
        const glm::vec3 finger = over - glm::vec3(0, over.y, controller->offset.z);
        const glm::vec2 from = Screen(plug.GetTransform().Position());
        const glm::vec2 to = Screen(finger);
        input->PressDown(from);
        Frames(1);
        for (int i = 1; i <= moveFrames; ++i) {
            input->MoveTo(from + (to - from) * (static_cast<float>(i) / moveFrames));
            Frames(1);
        }
        Frames(holdFrames);
        if (release) {
            input->Release();
            Frames(1);
        }
    }
    void DragTo(const Plug& plug, const PlugSocket& socket, int moveFrames = 20, int holdFrames = 20) {
        Drag(plug, socket.GetTransform().Position(), moveFrames, holdFrames);
    }

    engine::Scene scene;
    engine::InputSystem* input = nullptr;
    engine::Camera* camera = nullptr;
    PlayerController* controller = nullptr;
    std::vector<DeviceWithPlug> devices;
    std::vector<PlugSocket*> sockets;
};

}  // namespace power_test
