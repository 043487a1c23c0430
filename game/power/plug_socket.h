#pragma once
// A socket. The plain socket is always powered: a plug put in gets OnConnected at once. The other
// kinds (extension_plug_socket.h, hand_generator.h, socket_by_mouse.h) override PlugIn.
//
// The object: the socket component on the socket's root; its trigger volume is a child tagged
// "PlugSocket" (with a SocketTrigger, which reports the plugs it meets); an optional rigid body on
// the root (`useGravity`: it starts falling 0.5 s after the stage is built).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "game/services/stage_generator.h"
#include "game/kit/game_event.h"

class Plug;

namespace engine {
class RigidBody;
}

class PlugSocket : public engine::Component, public engine::CollisionListener, public flow::IStageSocket {
public:
    // Seconds a plug takes to slide in.
    static constexpr float kInsertSeconds = 0.3f;

    // --- scene data ---------------------------------------------------------------------------
    engine::Handle<Plug> DefaultConnectPlug;  // the plug that starts in this socket
    bool useGravity = false;

    // --- state --------------------------------------------------------------------------------
    // A plug is in the socket (or on its way in).
    bool IsConnecting() const override { return isConnecting_; }
    Plug* ConnectingPlug() const { return connectingPlug_.Get(); }
    const std::vector<engine::Handle<Plug>>& OverlapPlugList() const { return overlapPlugList_; }
    // Raised by the plain socket after a plug has been put in.
    QuillonUtilities::GameEvent<Plug*> OnPlugIn;

    // The kind's name as the runner's state shows it.
    virtual std::string_view Kind() const { return "PlugSocket"; }

    // --- operations ---------------------------------------------------------------------------
    // Prepares the socket when the stage is built: puts the default plug in, initialises the
    // cable beside the socket, and arms the fall of a `useGravity` socket.
    void Init();
    virtual void PlugIn(Plug* plug);
    // Pulls the plug out (the same for every kind): it lands one unit in front of the socket and
    // loses power.
    virtual void UnPlug();
    // True when exactly `plug` touched the socket this frame (two free plugs touching it at once
    // block each other).
    bool CanPlugIn(const Plug* plug);
    // A plug body touched the socket during this physics step.
    void AddOverlapPlug(Plug& plug);

    // flow::IStageSocket
    engine::GameObject& Object() override { return GetGameObject(); }
    void ShowHole(const std::string& holeTemplate) override;
    engine::GameObject* HoleObject() const { return holeObj_.Get(); }

    // A plug body touching the socket's own body also counts.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

protected:
    void Awake() override;
    // The contact list holds one frame.
    void LateUpdate() override;

    engine::RigidBody* Body() const { return body_.Get(); }
    void SetConnecting(bool connecting) { isConnecting_ = connecting; }
    // The links both ways between this socket and the plug in it.
    void Link(Plug& plug);
    // Slides the plug in over kInsertSeconds (a routine on this socket).
    void StartInsertion(Plug& plug);
    // Puts the plug in place at once.
    void PlaceAtOnce(Plug& plug);
    void PlayOutletSound() const;

private:
    static engine::Routine Insert(PlugSocket& socket, engine::Handle<Plug> plug);
    static engine::Routine FallLater(engine::Handle<engine::RigidBody> body);

    bool isConnecting_ = false;
    engine::Handle<Plug> connectingPlug_;
    std::vector<engine::Handle<Plug>> overlapPlugList_;
    engine::Handle<engine::RigidBody> body_;
    engine::Handle<engine::GameObject> holeObj_;
};
