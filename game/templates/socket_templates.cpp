// The socket objects: a wall outlet, power strips of two and three sockets, and an extension
// socket with its own plug and cable. Every socket faces up at the seat height of power_parts: a
// plug stands in it upright, its root at the socket's own position.
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/power/extension_plug_socket.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/power/power_indicator.h"
#include "game/power/power_parts.h"
#include "game/templates/template_list.h"

namespace {

// The top face every socket sits in: half a plug below the seat.
constexpr float kTop = power_parts::kSeatHeight - power_parts::kPlugBodySize.y * 0.5f;
// Distance between the centres of neighbouring sockets on a strip. With faces 1.35 wide it leaves
// 0.45 between them.
constexpr float kStripPitch = 1.8f;

// Meshes and materials made once in RegisterSocketTemplates and shared by the socket objects built
// from these templates.
struct SocketParts {
    std::shared_ptr<engine::Mesh> face = engine::shapes::RoundedBox({1.35f, 0.06f, 1.35f}, 0.3f, 3);
    std::shared_ptr<engine::Mesh> slot = engine::shapes::Box({0.14f, 0.04f, 0.36f});
    std::shared_ptr<engine::Mesh> outletBase = engine::shapes::RoundedBox({1.9f, kTop, 1.8f}, 0.3f, 4);
    std::shared_ptr<engine::Mesh> outletPlate = engine::shapes::RoundedBox({2.2f, 2.4f, 0.35f}, 0.25f, 4);
    // The length must follow the same formula as in BuildPowerStrip, which sizes the collider and
    // places the switch by it: 4.6 for two sockets and 6.4 for three.
    std::shared_ptr<engine::Mesh> strip2 = engine::shapes::RoundedBox({2 * kStripPitch + 1.0f, kTop, 1.8f}, 0.3f, 4);
    std::shared_ptr<engine::Mesh> strip3 = engine::shapes::RoundedBox({3 * kStripPitch + 1.0f, kTop, 1.8f}, 0.3f, 4);
    std::shared_ptr<engine::Mesh> rocker = engine::shapes::RoundedBox({0.45f, 0.2f, 0.75f}, 0.08f, 2);
    std::shared_ptr<engine::Mesh> extension = engine::shapes::RoundedBox({1.9f, kTop, 1.9f}, 0.35f, 4);
    std::shared_ptr<engine::Material> faceMaterial = toy::Paint({0.88f, 0.89f, 0.92f, 1}, "Socket Face");
    std::shared_ptr<engine::Material> stripMaterial = toy::Paint({0.98f, 0.98f, 0.97f, 1}, "Power Strip");
    std::shared_ptr<engine::Material> extensionMaterial = toy::Paint({1.00f, 0.62f, 0.25f, 1}, "Extension");
    std::shared_ptr<engine::Material> extensionPlug = toy::Paint({1.00f, 0.70f, 0.35f, 1}, "Extension Plug");
    std::shared_ptr<engine::Material> extensionCable = toy::Paint({0.95f, 0.52f, 0.18f, 1}, "Extension Cable");
    std::shared_ptr<engine::Material> lampLit = toy::Paint({0.35f, 0.95f, 0.45f, 1}, "Strip Lamp Lit");
    std::shared_ptr<engine::Material> lampDark = toy::Paint({0.55f, 0.28f, 0.27f, 1}, "Strip Lamp Dark");
};

// The face plate with its two slots around a seat.
void Face(PlugSocket& socket, const toy::ToyKit& toys, const SocketParts& parts) {
    // The parts hang on the seat and not on the block, so they are placed relative to the seat
    // height.
    engine::GameObject& seat = socket.GetGameObject();
    // Negative: it leads from the seat down to the block's top. The face is 0.06 high and centred
    // there, so 0.03 of it stands out, and the slots, centred on its surface, rise another 0.02.
    const float y = kTop - power_parts::kSeatHeight;
    toy::Part(seat, "Face", parts.face, parts.faceMaterial, {0, y, 0});
    for (float x : {-0.22f, 0.22f}) toy::Part(seat, "Slot", parts.slot, toys.slot, {x, y + 0.03f, 0});
}

void BuildWallOutlet(engine::GameObject& root, const toy::ToyKit& toys, const SocketParts& parts) {
    power_parts::AddSocketBody(root, {1.9f, kTop, 1.8f}, {0, kTop * 0.5f, 0});
    // The upright plate gets a collider body of its own, equal to the mesh below. It starts at z
    // 0.825 while the base ends at 0.9, so the two overlap without a gap.
    power_parts::AddSocketBody(root, {2.2f, 2.4f, 0.35f}, {0, 1.2f, 1.0f});
    toy::Part(root, "Base", parts.outletBase, toys.cream, {0, kTop * 0.5f, 0});
    toy::Part(root, "Plate", parts.outletPlate, toys.cream, {0, 1.2f, 1.0f});
    Face(power_parts::AddSeat<PlugSocket>(root, {0, power_parts::kSeatHeight, 0}), toys, parts);
    toys.Shadow(root, 2.2f, 2.2f, {0, 0, 0.2f});
}

// The count has to be 2 or 3, because there are strip meshes for these two alone.
void BuildPowerStrip(engine::GameObject& root, int count, const toy::ToyKit& toys, const SocketParts& parts) {
    const float length = count * kStripPitch + 1.0f;
    power_parts::AddSocketBody(root, {length, kTop, 1.8f}, {0, kTop * 0.5f, 0});
    toy::Part(root, "Strip", count == 2 ? parts.strip2 : parts.strip3, parts.stripMaterial, {0, kTop * 0.5f, 0});
    // The lit switch shows that the strip passes power on.
    engine::GameObject& lamp = toy::Part(root, "Switch", parts.rocker, parts.lampDark, {-length * 0.5f + 0.4f, kTop, 0});
    // The lamp is built dark, and the indicator is given both materials along with the sockets
    // added in the loop below.
    auto& indicator = root.AddComponent<PowerIndicator>();
    indicator.lamp = lamp.GetComponent<engine::Renderer>();
    indicator.lit = parts.lampLit;
    indicator.dark = parts.lampDark;
    for (int i = 0; i < count; ++i) {
        // Centres the row, then moves it 0.25 to the right to leave room for the switch at the
        // left end. Two sockets stand at -0.65 and 1.15, three at -1.55, 0.25 and 2.05.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * kStripPitch + 0.25f;
        PlugSocket& socket = power_parts::AddSeat<PlugSocket>(root, {x, power_parts::kSeatHeight, 0});
        // Gives the seats of one strip distinct names, counted from 0 at the switch's end.
        socket.GetGameObject().SetName("Socket" + std::to_string(i));
        Face(socket, toys, parts);
        indicator.sockets.emplace_back(&socket);
    }
    toys.Shadow(root, length, 1.8f);
}

// The extension's cable leaves the block on the side of the own plug and is laid out towards it
// (a cable is laid along its own X when it is set up).
void AimCable(engine::GameObject& root) {
    engine::GameObject* cable = root.FindChild("Cable");
    engine::GameObject* point = root.FindChild("CablePoint");
    engine::GameObject* plug = root.FindChild("Plug");
    // All three children must exist, so BuildExtension calls this only after making them.
    if (!cable || !point || !plug) return;
    glm::vec3 to = plug->GetTransform().LocalPosition();
    // The plug's root is raised above the floor; without its height the direction is level and the
    // cable does not tilt.
    to.y = 0.0f;
    // A plug right above or at the block's centre gives no direction, and normalizing a zero
    // vector would yield NaN. The cable then keeps its earlier place.
    if (glm::dot(to, to) < 1e-6f) return;
    to = glm::normalize(to);
    // 0.95 is half the block's width. The default plug at x -2.5 and z -2.0 gives the direction
    // (-0.781, 0, -0.625), so the cable starts at about (-0.742, 0.3, -0.593).
    const glm::vec3 edge = to * 0.95f + glm::vec3(0, 0.3f, 0);
    point->GetTransform().SetLocalPosition(edge);
    cable->GetTransform().SetLocalPosition(edge);
    // Turning about y by a positive angle swings the X axis towards -Z, hence the minus sign. The
    // default plug gives about 141 degrees.
    cable->GetTransform().SetLocalEulerAngles({0.0f, glm::degrees(std::atan2(-to.z, to.x)), 0.0f});
}

// The extension: its socket block, its own plug (free, beside the block) and the cable between
// them. The socket has power only while the own plug has.
void BuildExtension(engine::GameObject& root, const toy::ToyKit& toys, const SocketParts& parts) {
    power_parts::AddSocketBody(root, {1.9f, kTop, 1.9f}, {0, kTop * 0.5f, 0});
    toy::Part(root, "Block", parts.extension, parts.extensionMaterial, {0, kTop * 0.5f, 0});
    toys.Shadow(root, 1.9f, 1.9f);

    engine::GameObject& plugObject = toy::Point(root, "Plug", {-2.5f, power_parts::kPlugHalfHeight, -2.0f});
    Plug& own = power_parts::BuildPlug(plugObject);
    // Recolours the body's renderers, so that the extension's own plug can be told from others.
    for (engine::MeshRenderer* r : own.BodyObject().GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetSharedMaterial(parts.extensionPlug);

    // This place and the cable's are only a start; AimCable below moves both to the side that
    // faces the plug.
    engine::GameObject& point = toy::Point(root, "CablePoint", {-0.95f, 0.3f, 0});
    engine::GameObject& cable = toy::Point(root, "Cable", {-0.95f, 0.3f, 0});
    MyRope& rope = cable.AddComponent<MyRope>();
    rope.SetFirst(&point);
    // The anchor belongs to the plug, so BuildPlug must have run before the rope can be tied to
    // it.
    rope.SetEnd(own.Anchor.Get());
    rope.SetLength(8.0f);
    rope.SetMaterial(parts.extensionCable);
    AimCable(root);

    auto& socket = power_parts::AddSeat<ExtensionPlugSocket>(root, {0, power_parts::kSeatHeight, 0});
    // The link to the own plug is what ties this socket's power to it, and the rope given next is
    // the same one that ends at that plug.
    socket.plug = &own;
    socket.SetRope(&rope);
    Face(socket, toys, parts);
}

// Each value falls back to the one already set, so a placement that names neither keeps the built
// layout. The plugOffset replaces the plug's whole local position, its height included.
void ApplyExtensionParams(engine::GameObject& root, const PlacementParams& params) {
    if (engine::GameObject* plug = root.FindChild("Plug")) plug->GetTransform().SetLocalPosition(params.Vector("plugOffset", plug->GetTransform().LocalPosition()));
    // Comes after the plug has moved, since the direction is read from its position. With a
    // plugOffset straight along +X the cable starts at (0.95, 0.3, 0) with a turn of 0.
    AimCable(root);
    if (engine::GameObject* cable = root.FindChild("Cable")) {
        if (MyRope* rope = cable->GetComponent<MyRope>()) rope->SetLength(params.Number("ropeLength", rope->Length()));
    }
}

}  // namespace

void RegisterSocketTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto parts = std::make_shared<const SocketParts>();
    // The last argument is the socket count given to the catalog and has to agree with the number
    // of seats the builder adds.
    catalog.Register("WallOutlet", StageTemplateKind::Socket, [toys, parts](engine::GameObject& root) { BuildWallOutlet(root, *toys, *parts); }, 1);
    catalog.Register("PowerStrip2", StageTemplateKind::Socket, [toys, parts](engine::GameObject& root) { BuildPowerStrip(root, 2, *toys, *parts); }, 2);
    catalog.Register("PowerStrip3", StageTemplateKind::Socket, [toys, parts](engine::GameObject& root) { BuildPowerStrip(root, 3, *toys, *parts); }, 3);
    StageTemplate extension;
    extension.name = "ExtensionSocket";
    extension.kind = StageTemplateKind::Socket;
    extension.socketCount = 1;
    // The two names must match the texts read in ApplyExtensionParams; a name that differed would
    // leave the built value in place.
    extension.params = {{"plugOffset", ParamType::Vector, stage_ranges::kPosition}, {"ropeLength", ParamType::Number, stage_ranges::kRopeLength}};
    extension.factory = [toys, parts](engine::GameObject& root) { BuildExtension(root, *toys, *parts); };
    extension.applyParams = ApplyExtensionParams;
    catalog.Register(std::move(extension));
}
