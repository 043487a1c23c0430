/*
 * Assembles the object trees for a plug and for the parts around a socket's seat. The trees are
 * tied together by tags, layers and parent links: a socket's trigger recognises a plug by the tag
 * on its body, and finds its own socket on its direct parent. Sizes and offsets come from the
 * shared constants, so the body, footprint, anchor and hole point move together when one of those
 * changes.
 */
#include "game/power/power_parts.h"

#include "engine/core/scene.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/power/game_layers.h"
#include "game/power/plug.h"
#include "game/power/socket_trigger.h"

namespace power_parts {

Plug& BuildPlug(engine::GameObject& root) {
    engine::Scene& scene = root.GetScene();
    root.SetTag("Plug");
    root.SetLayer(game_layers::kPlug);
    auto& rb = root.AddComponent<engine::RigidBody>();
    rb.SetMass(1.0f);
    rb.SetDrag(1.0f);
    rb.SetAngularDrag(2.0f);
    Plug& plug = root.AddComponent<Plug>();

    engine::GameObject& body = scene.CreateObject("Body", &root);
    body.SetTag("PlugBody");
    body.SetLayer(game_layers::kPlug);
    body.AddComponent<engine::BoxCollider>().SetSize(kPlugBodySize);

    engine::GameObject& pins = scene.CreateObject("Pins", &body);
    pins.SetLayer(game_layers::kPlug);
    // The footprint's centre lands at -0.5 - 0.25 + 0.15 = -0.6, so it spans -0.85 to -0.35 in the
    // body's frame: 0.15 overlaps the body and 0.35 sticks out below it.
    pins.GetTransform().SetLocalPosition({0, -kPlugBodySize.y * 0.5f - kPlugFootprint.y * 0.5f + 0.15f, 0});
    auto& footprint = pins.AddComponent<engine::BoxCollider>();
    footprint.SetSize(kPlugFootprint);
    // Only the footprint joins this list. The body's box stays out of it, so switching the list's
    // colliders off leaves the plug solid.
    plug.Colliders.emplace_back(&footprint);

    engine::GameObject& look = scene.CreateObject("Look", &body);
    look.SetLayer(game_layers::kPlug);
    look.AddComponent<engine::MeshRenderer>(engine::shapes::RoundedBox(kPlugBodySize, 0.18f),
                                            engine::Material::Create({0.95f, 0.95f, 0.95f, 1}, "Plug"));
    engine::GameObject& prongs = scene.CreateObject("Prongs", &look);
    prongs.GetTransform().SetLocalPosition({0, -0.7f, 0});
    prongs.AddComponent<engine::MeshRenderer>(engine::shapes::Box({0.5f, 0.4f, 0.12f}),
                                              engine::Material::Create({0.85f, 0.75f, 0.35f, 1}, "Plug Prongs"));

    // The device's colour, and red while the plug touches another, go to the look's renderers.
    auto& changer = body.AddComponent<QuillonUtilities::RendererColorChanger>();
    // The prongs must already hang under the look here: the renderers are gathered once, and one
    // added later would not be in the list.
    for (engine::Renderer* r : look.GetComponentsInChildren<engine::Renderer>(true)) changer.rends.emplace_back(r);
    changer.RegetDefaultColor();
    plug.colorChanger = &changer;

    engine::GameObject& anchor = scene.CreateObject("Anchor", &root);
    // The middle of the body's top face, 0.5 above the root.
    anchor.GetTransform().SetLocalPosition({0, kPlugBodySize.y * 0.5f, 0});
    plug.Anchor = &anchor;
    return plug;
}

void BuildSeatParts(engine::GameObject& seat) {
    engine::Scene& scene = seat.GetScene();
    engine::GameObject& trigger = scene.CreateObject("Trigger", &seat);
    trigger.SetTag("PlugSocket");
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.SetSize(kTriggerSize);
    box.SetCenter(kTriggerCentre);
    box.SetTrigger(true);
    // SocketTrigger looks for the PlugSocket one level up and no further, so this object must stay
    // a direct child of the seat.
    trigger.AddComponent<SocketTrigger>();
    // Half a body below the seat, which is where the underside of a seated plug's body comes to
    // rest.
    scene.CreateObject("HolePoint", &seat).GetTransform().SetLocalPosition({0, -kPlugBodySize.y * 0.5f, 0});
}

void AddSocketBody(engine::GameObject& socketObject, glm::vec3 size, glm::vec3 centre) {
    engine::GameObject& body = socketObject.GetScene().CreateObject("SocketBody", &socketObject);
    body.SetTag("SocketBody");
    body.SetLayer(game_layers::kTouchFeedback);
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
}

}  // namespace power_parts
