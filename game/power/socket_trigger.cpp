/*
 * Resolves a touching collider to its plug, and this object to the socket on its parent, then
 * introduces the two.
 */
#include "game/power/socket_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"

void SocketTrigger::Report(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    // The pins' footprint carries no such tag, so a plug is reported through its body alone.
    if (!object.CompareTag("PlugBody")) return;
    Plug* plug = object.GetComponentInParent<Plug>();
    engine::GameObject* parent = GetGameObject().Parent();
    PlugSocket* socket = parent ? parent->GetComponent<PlugSocket>() : nullptr;
    if (plug && socket) socket->AddOverlapPlug(*plug);
}
