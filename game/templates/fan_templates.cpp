// The fan (a desk fan whose head faces +Z), the fan with wind that also pushes moving objects,
// the paper it blows about (a light sheet tagged "Paper") and a crate its wind can move.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_shapes.h"
#include "game/devices/fan.h"
#include "game/devices/fan_with_raycast.h"
#include "game/devices/rotate_transform.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/stage_object.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/template_list.h"

namespace {

// Paper and Crate add nothing to StageObject. They give a root its stage component, while the
// rigid body and the main collider sit on a child.
class Paper final : public StageObject {};
class Crate final : public StageObject {};

// One set is made per call of RegisterFanTemplates and shared by the builders it registers, so a
// new fan, sheet or crate reuses these meshes and paints. The builders get the set as const, but
// that guards the pointers and not what they point to: changing a paint inside a builder would
// change it for the whole set.
struct FanParts {
    std::shared_ptr<engine::Mesh> foot = engine::shapes::Cylinder(1.0f, 0.25f, 28);
    std::shared_ptr<engine::Mesh> pole = engine::shapes::Cylinder(0.15f, 1.8f, 12);
    std::shared_ptr<engine::Mesh> motor = engine::shapes::Capsule(0.45f, 1.2f, 18, 6);
    std::shared_ptr<engine::Mesh> cage = engine::shapes::Cylinder(1.3f, 0.5f, 32);
    std::shared_ptr<engine::Mesh> blade = engine::shapes::RoundedBox({0.5f, 1.0f, 0.06f}, 0.2f, 3);
    std::shared_ptr<engine::Mesh> sheet = engine::shapes::Box({1.4f, 0.04f, 1.9f});
    std::shared_ptr<engine::Material> fanPaint = toy::Paint({0.55f, 0.82f, 0.95f, 1}, "Fan Blue");
    std::shared_ptr<engine::Material> windPaint = toy::Paint({0.60f, 0.90f, 0.65f, 1}, "Wind Fan Green");
    std::shared_ptr<engine::Material> cagePaint = toy::Paint({0.85f, 0.90f, 0.95f, 0.35f}, "Fan Cage");
    std::shared_ptr<engine::Material> paperPaint = toy::Paint({1.0f, 1.0f, 0.98f, 1}, "Paper");
    std::shared_ptr<engine::Mesh> crate = engine::shapes::RoundedBox({1.4f, 1.4f, 1.4f}, 0.12f, 2);
    std::shared_ptr<engine::Mesh> slat = engine::shapes::Box({1.46f, 0.2f, 1.46f});
    std::shared_ptr<engine::Material> cratePaint = toy::Paint({0.85f, 0.62f, 0.36f, 1}, "Crate");
    std::shared_ptr<engine::Material> slatPaint = toy::Paint({0.70f, 0.48f, 0.26f, 1}, "Crate Slat");
    // The cage's colour has an alpha of 0.35. Transparent blending is what lets the propeller
    // turning inside the cage show through it.
    FanParts() { cagePaint->SetBlend(engine::BlendMode::Transparent); }
};

// T has to be a component with a `propeller` member that accepts a RotateTransform pointer. The
// two fans differ here by T and by the paint of foot and motor.
template <class T>
void BuildFan(engine::GameObject& root, const toy::ToyKit& toys, const FanParts& parts, const std::shared_ptr<engine::Material>& paint) {
    T& fan = root.AddComponent<T>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({2.4f, 3.6f, 1.6f});
    // Half the height, so the box stands on the floor and ends at 3.6. That is also the top of the
    // cage: the head at 2.3 plus the cage's radius of 1.3.
    box.SetCenter({0, 1.8f, 0});
    toy::Part(root, "Foot", parts.foot, paint, {0, 0.125f, 0});
    // The pole runs from 0.2 to 2.0, so its ends sink into the foot, whose top is at 0.25, and
    // into the motor above. No gap shows at either joint.
    toy::Part(root, "Pole", parts.pole, toys.steel, {0, 1.1f, 0});
    engine::GameObject& head = toy::Point(root, "Head", {0, 2.3f, 0});
    toy::Part(head, "Motor", parts.motor, paint, {0, 0, -0.3f}, {90, 0, 0});
    // The blades hang under this point and not under the head, so the spinner added to it turns
    // them while motor and cage stand still.
    engine::GameObject& prop = toy::Point(head, "Propeller", {0, 0, 0.45f});
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& b = toy::Part(prop, "Blade", parts.blade, toys.white, {0, 0, 0}, {0, 0, 120.0f * static_cast<float>(i)});
        // The blade's offset is turned by its own rotation, which spreads the three blades round
        // the hub. The blade at 120 degrees goes to about (-0.48, -0.28). A blade 1.0 long then
        // reaches from 0.05 to 1.05 from the hub, inside the cage's 1.3.
        b.GetTransform().SetLocalPosition(b.GetTransform().LocalRotation() * glm::vec3(0, 0.55f, 0));
    }
    auto& spin = prop.AddComponent<RotateTransform>();
    spin.speed = 600.0f;
    fan.propeller = &spin;
    toy::Part(head, "Cage", parts.cage, parts.cagePaint, {0, 0, 0.45f}, {90, 0, 0});
    toys.Shadow(root, 2.0f, 2.0f);
    engine::GameObject& point = toy::Point(root, "CablePoint", {0, 0.2f, -0.9f});
    // CablePoint is a direct child of the root, so its local position can be used as it stands for
    // another child of the root. Nested deeper, it would put the cable in the wrong place.
    toy::Point(root, "Cable", point.GetTransform().LocalPosition()).AddComponent<MyRope>().SetFirst(&point);
}

// The body and collider are on the sheet, so physics moves the sheet while the root keeps the
// place the stage gave it. The tag goes on the root and the layer on the sheet.
void BuildPaper(engine::GameObject& root, const FanParts& parts) {
    root.AddComponent<Paper>();
    root.SetTag(std::string(TagName::Paper));
    engine::GameObject& sheet = toy::Part(root, "Sheet", parts.sheet, parts.paperPaint, {0, 0.05f, 0});
    sheet.SetLayer(game_layers::kPaper);
    auto& body = sheet.AddComponent<engine::RigidBody>();
    body.SetMass(0.05f);
    body.SetDrag(2.0f);
    body.SetAngularDrag(2.0f);
    sheet.AddComponent<engine::BoxCollider>().SetSize({1.4f, 0.04f, 1.9f});
}

// A light crate: a moving object ("MovementObj") that keeps a plug out of a socket it sits on,
// until the wind of a fan blows it away.
void BuildCrate(engine::GameObject& root, const FanParts& parts) {
    root.AddComponent<Crate>();
    // Centred at half its height of 1.4, the box rests on the root's floor point.
    engine::GameObject& box = toy::Part(root, "Box", parts.crate, parts.cratePaint, {0, 0.7f, 0});
    box.SetTag(std::string(TagName::MovementObj));
    box.SetLayer(game_layers::kMovementObj);  // what a fan's wind meets
    // The slats are 0.06 wider than the box, so they stand out 0.03 on each side instead of lying
    // in its faces. They get no collider, and the box keeps its plain shape for physics.
    toy::Part(box, "Slat", parts.slat, parts.slatPaint, {0, 0.35f, 0});
    toy::Part(box, "Slat", parts.slat, parts.slatPaint, {0, -0.35f, 0});
    auto& body = box.AddComponent<engine::RigidBody>();
    body.SetMass(0.5f);
    body.SetDrag(0.5f);
    box.AddComponent<engine::BoxCollider>().SetSize({1.4f, 1.4f, 1.4f});
    // What a plug's footprint meets (the overlap test looks on "Default"): the same box, a hair in.
    engine::GameObject& core = toy::Point(box, "Core", {0, 0, 0});
    // No layer is set on the core, unlike on its parent: moved to kMovementObj it would drop out
    // of the plug's overlap test. As a child of the box it travels along when the wind pushes the
    // crate.
    core.SetTag(std::string(TagName::MovementObj));
    core.AddComponent<engine::BoxCollider>().SetSize({1.3f, 1.3f, 1.3f});
}

}  // namespace

// The builders run later, so they capture the shared pointer to the parts by value, which keeps
// the set alive after this function returns. `toys` is copied out of the kit first, so no builder
// holds on to `kit` itself.
void RegisterFanTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto parts = std::make_shared<const FanParts>();
    catalog.Register("Fan", StageTemplateKind::Device, [toys, parts](engine::GameObject& root) { BuildFan<Fan>(root, *toys, *parts, parts->fanPaint); });
    catalog.Register("FanWithRay", StageTemplateKind::Device,
                     [toys, parts](engine::GameObject& root) { BuildFan<FanWithRaycast>(root, *toys, *parts, parts->windPaint); });
    catalog.Register("Paper", StageTemplateKind::Other, [parts](engine::GameObject& root) { BuildPaper(root, *parts); });
    catalog.Register("Crate", StageTemplateKind::Other, [parts](engine::GameObject& root) { BuildCrate(root, *parts); });
}
