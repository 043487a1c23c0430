#pragma once
// The free end of a device's cable. The player drags it and drops it in a socket; the socket tells
// it when power arrives or leaves, and it passes that on through OnConnected / OnDisconnected (its
// device listens; so does an extension socket whose own plug this is).
//
// The object: the rigid body is on the plug's root; the visible body is its first child, whose
// solid collider is tagged "PlugBody" (layer "Plug"); `Colliders` are the colliders switched off while dragging, whose box
// colliders give the plug's footprint for the overlap test. They must not include the body's own
// collider, so that a socket still sees the dragged plug.
//
// Contact lists are per frame: filled during the physics step, read by the drag controller's drop
// in the input phase, emptied at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "engine/render/material.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/services/stage_generator.h"
#include "game/kit/game_event.h"
#include "game/power/free_place.h"
#include "game/stage_model/direction.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

class MyRope;
class PlugSocket;
class NoBatteryObject;

class Plug : public engine::Component, public engine::CollisionListener, public flow::IStagePlug {
public:
    // Plug colour while it touches another plug (it cannot be put in then).
    static constexpr glm::vec4 kBlockedColor{1, 0, 0, 1};

    // --- the stage builder's data -------------------------------------------------------------
    // The plug's renderers, coloured as one (the first colour changer under the plug when not set).
    engine::Handle<QuillonUtilities::RendererColorChanger> colorChanger;
    engine::Handle<engine::GameObject> Anchor;  // where the cable attaches
    Direction direction = Direction::Right;
    std::vector<engine::Handle<engine::Collider>> Colliders;
    bool CanViewFromMouse = true;

    QuillonUtilities::RendererColorChanger* ColorChanger() const { return colorChanger.Get(); }
    engine::RigidBody* Body() const { return body_.Get(); }
    // The plug's visible body: its first child (the plug itself when it has none).
    engine::GameObject& BodyObject() const;
    MyRope* Rope() const { return rope_.Get(); }
    void SetRope(MyRope* rope);
    // The plug's device; none for the own plug of an extension. Plugs sit below the devices: they
    // keep it as a component and hand it back typed, and tell it what happens through their events.
    NoBatteryObject* GetNoBatteryObject() const { return device_ ? deviceTyped_ : nullptr; }
    engine::Component* DeviceComponent() const { return device_.Get(); }
    template <class Device>
    void SetNoBatteryObject(Device* device) {
        device_ = engine::Handle<engine::Component>(device);
        deviceTyped_ = device;
    }

    // --- state --------------------------------------------------------------------------------
    bool CanConnect() const { return canConnect_; }
    PlugSocket* ConnectingSocket() const { return connectingSocket_.Get(); }
    void SetConnectingSocket(PlugSocket* socket);
    bool IsInSocket() const { return ConnectingSocket() != nullptr; }
    const std::vector<engine::Handle<PlugSocket>>& OverlapSocketList() const { return overlapSocketList_; }

    QuillonUtilities::GameEvent<> OnConnected;
    QuillonUtilities::GameEvent<> OnDisconnected;

    // Whether the main camera drew the plug's body during the previous frame (any renderer under
    // it); a plug with no renderer counts as seen.
    bool IsRendererd() const;

    // --- operations ---------------------------------------------------------------------------
    // The socket of OverlapSocketList nearest to the plug; on equal distance the later one.
    PlugSocket* GetNearSocket() const;
    // Whether the plug's footprint, placed at the socket, would overlap a plug that is in a
    // socket or a moving object ("MovementObj"). False for no socket.
    bool IsOverlapPlug(const PlugSocket* socket) const;
    // Every renderer of the colour changer gets the material; its colour becomes the plug's default
    // colour.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    void SetColliders(bool enabled);

    // flow::IStagePlug
    engine::GameObject& Object() override { return GetGameObject(); }
    void SetPin(const std::string& pinTemplate) override;
    glm::vec3 RopeCentre() const override;
    engine::GameObject* PinObject() const { return pinObj_.Get(); }

    // Contacts of the plug's body during the physics step (its rigid body is on this object).
    void OnHitSocket(engine::GameObject& socketTrigger);
    void OnCollisionEnter(const engine::Collision& collision) override { OnBodyCollision(collision, true); }
    void OnCollisionStay(const engine::Collision& collision) override { OnBodyCollision(collision, false); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;
    // The contact lists hold one frame: emptied after the frame's input and updates. A free plug
    // that the frame's motion put into or through a wall, a device or the floor is brought back
    // (free_place.h).
    void LateUpdate() override;

private:
    void OnBodyCollision(const engine::Collision& collision, bool entered);
    void KeepFree();

    engine::Handle<engine::RigidBody> body_;
    engine::Handle<MyRope> rope_;
    engine::Handle<engine::Component> device_;
    NoBatteryObject* deviceTyped_ = nullptr;  // device_'s target, read only while device_ lives
    engine::Handle<PlugSocket> connectingSocket_;
    std::vector<engine::Handle<PlugSocket>> overlapSocketList_;
    engine::Handle<engine::GameObject> pinObj_;
    bool canConnect_ = true;
    FreePlace freePlace_;
};
