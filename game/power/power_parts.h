#pragma once
// The physical set-up that plugs and sockets rely on, for the templates that make them. The
// templates add their own looks around these parts.
//
// Heights, in the stage root's frame: the floor's top is at y = 0. A plug resting on the floor has
// its root at y = kPlugHalfHeight; while dragged it floats at the finger's floor point +
// (0, 1.5, 2). A socket's seat (the PlugSocket's object, where the root of a plug in it sits) is at
// y = kSeatHeight above the socket object's root, which stands on the floor.
//
// Plug:   root  [RigidBody, Plug]                 layer "Plug"
//           Body  [BoxCollider, tag "PlugBody"]   the solid body: sockets see it, walls stop it
//             Pins  [BoxCollider]                 the footprint (Plug::Colliders), off while dragged
//             Look  [renderers]                   coloured by the device's colour (the
//                                                 RendererColorChanger on Body holds them)
//           Anchor                                where the cable attaches
// Socket: seat  [PlugSocket or a kind of it]
//           Trigger  [BoxCollider trigger, SocketTrigger, tag "PlugSocket"]
//           HolePoint                             the hole skin goes here
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

class Plug;
class PlugSocket;

namespace power_parts {

inline constexpr float kPlugHalfHeight = 0.5f;
inline constexpr glm::vec3 kPlugBodySize{1.0f, 1.0f, 1.0f};
inline constexpr glm::vec3 kPlugFootprint{1.3f, 0.5f, 1.3f};
inline constexpr float kSeatHeight = 1.2f;
// Generous, so that a plug carried above the socket is caught: 2.4 wide, from the seat's
// 0.7 below to 2.8 above.
inline constexpr glm::vec3 kTriggerSize{2.4f, 3.5f, 2.4f};
inline constexpr glm::vec3 kTriggerCentre{0.0f, 1.05f, 0.0f};

// Fills a plug template's root (the object Plug lives on) with the parts above and a plain look.
Plug& BuildPlug(engine::GameObject& root);

// Adds a seat under `socketObject` at `seatLocal` carrying a T (PlugSocket or a kind of it).
template <class T>
T& AddSeat(engine::GameObject& socketObject, glm::vec3 seatLocal);

// The seat's parts (trigger, hole point) on an object that already carries its socket component.
void BuildSeatParts(engine::GameObject& seat);
// A solid static box for a socket object's body (tag "SocketBody", on the touch-feedback layer).
void AddSocketBody(engine::GameObject& socketObject, glm::vec3 size, glm::vec3 centre);

template <class T>
T& AddSeat(engine::GameObject& socketObject, glm::vec3 seatLocal) {
    engine::GameObject& seat = socketObject.GetScene().CreateObject("Socket", &socketObject);
    seat.GetTransform().SetLocalPosition(seatLocal);
    T& socket = seat.AddComponent<T>();
    BuildSeatParts(seat);
    return socket;
}

}  // namespace power_parts
