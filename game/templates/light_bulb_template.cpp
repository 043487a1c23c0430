// The light bulb: a glass bulb on a screw base standing on a small stand. The bulb's colour
// changer lights it yellow; the room's dark overlay comes from MyEffector. "DarkRoom" is the
// stage object that makes a stage dark until its bulb is lit.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "game/devices/dark_room.h"
#include "game/devices/light_bulb.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/templates/template_list.h"

namespace {

// Shared by the bulbs built from one registration. Stand, base and filament take their paints from
// the toy kit, so the glass is the one paint made here.
struct BulbParts {
    std::shared_ptr<engine::Mesh> stand = engine::shapes::RoundedBox({1.8f, 0.4f, 1.8f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> base = engine::shapes::Cylinder(0.45f, 0.9f, 24);
    std::shared_ptr<engine::Mesh> bulb = engine::shapes::Sphere(0.95f, 28, 18);
    std::shared_ptr<engine::Mesh> filament = engine::shapes::Capsule(0.08f, 0.7f, 10, 4);
    std::shared_ptr<engine::Material> bulbPaint = toy::Paint({0.92f, 0.94f, 0.97f, 1}, "Bulb Glass");
};

void BuildLightBulb(engine::GameObject& root, const toy::ToyKit& toys, const BulbParts& parts) {
    root.AddComponent<LightBulb>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& box = root.AddComponent<engine::BoxCollider>();
    // The box stands on the floor and ends at 3.2, just above the glass, whose top is at 2.15 +
    // 0.95 = 3.1.
    box.SetSize({1.8f, 3.2f, 1.8f});
    box.SetCenter({0, 1.6f, 0});
    toy::Part(root, "Stand", parts.stand, toys.dark, {0, 0.2f, 0});
    // The base runs from the stand's top at 0.4 up to 1.3, so it reaches 0.1 into the glass, which
    // begins at 1.2.
    toy::Part(root, "Base", parts.base, toys.steel, {0, 0.85f, 0});
    engine::GameObject& bulb = toy::Part(root, "Bulb", parts.bulb, parts.bulbPaint, {0, 2.15f, 0});
    // A child of the bulb, so zero means the middle of the glass. The turn about Z lays the
    // upright capsule along X.
    toy::Part(bulb, "Filament", parts.filament, toys.orange, {0, 0, 0}, {0, 0, 90});
    auto& changer = bulb.AddComponent<QuillonUtilities::RendererColorChanger>();
    // The renderer is looked up on the object toy::Part has just built, so this has to follow that
    // call. The filament's renderer is not in the list, so the changer is given the glass alone.
    changer.rends.emplace_back(bulb.GetComponent<engine::Renderer>());
    toys.Shadow(root, 1.8f, 1.8f);
    engine::GameObject& from = toy::Point(root, "CablePoint", {0, 0.3f, -0.9f});
    // Starts the cable at the same place as its first point; both are direct children of the root,
    // so their local positions mean the same.
    engine::GameObject& cable = toy::Point(root, "Cable", from.GetTransform().LocalPosition());
    cable.AddComponent<MyRope>().SetFirst(&from);
}

}  // namespace

void RegisterLightBulbTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto parts = std::make_shared<const BulbParts>();
    catalog.Register("LightBulb", StageTemplateKind::Device, [toys, parts](engine::GameObject& root) { BuildLightBulb(root, *toys, *parts); });
    // A dark room has no shape, collider or cable, just its component, so this builder captures
    // neither toys nor parts.
    catalog.Register("DarkRoom", StageTemplateKind::Other, [](engine::GameObject& root) { root.AddComponent<DarkRoom>(); });
}
