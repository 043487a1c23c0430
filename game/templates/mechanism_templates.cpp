// The stage mechanisms: the automatic door (a doorway of two sliding panels with a control box
// whose cable leaves from its side; the panels are walls to plugs and to a walking mouse's eye).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_shapes.h"
#include "game/mechanisms/automatic_door.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/template_list.h"

namespace {

constexpr float kPanelWidth = 2.0f;
constexpr float kDoorHeight = 2.2f;
constexpr float kPanelDepth = 0.4f;

struct MechanismLook {
    std::shared_ptr<engine::Mesh> panel = engine::shapes::RoundedBox({kPanelWidth, kDoorHeight, kPanelDepth}, 0.12f, 3);
    std::shared_ptr<engine::Mesh> pillar = engine::shapes::RoundedBox({0.5f, kDoorHeight + 0.4f, 0.8f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> lintel = engine::shapes::RoundedBox({2.0f * kPanelWidth + 1.0f, 0.4f, 0.8f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> box = engine::shapes::RoundedBox({1.0f, 0.8f, 0.8f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> lamp = engine::shapes::Sphere(0.16f, 12, 8);
    std::shared_ptr<engine::Material> panelPaint = toy::Paint({0.55f, 0.75f, 0.95f, 1}, "Door Panel");
    std::shared_ptr<engine::Material> framePaint = toy::Paint({0.45f, 0.48f, 0.58f, 1}, "Door Frame");
};

engine::GameObject& WallPiece(engine::GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size) {
    engine::GameObject& o = toy::Point(parent, name, at);
    o.SetTag(std::string(TagName::Wall));
    o.SetLayer(game_layers::kWall);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0, size.y * 0.5f, 0});
    return o;
}

MyRope& Cable(engine::GameObject& root, glm::vec3 from) {
    engine::GameObject& point = toy::Point(root, "CablePoint", from);
    engine::GameObject& cable = toy::Point(root, "Cable", from);
    MyRope& rope = cable.AddComponent<MyRope>();
    rope.SetFirst(&point);
    return rope;
}

void BuildDoor(engine::GameObject& root, const toy::ToyKit& toys, const MechanismLook& look) {
    AutomaticDoor& door = root.AddComponent<AutomaticDoor>();
    const float half = kPanelWidth * 0.5f;
    for (auto [name, x] : {std::pair{"Left", -half}, std::pair{"Right", half}}) {
        engine::GameObject& panel = WallPiece(root, name, {x, 0, 0}, {kPanelWidth, kDoorHeight, kPanelDepth});
        toy::Part(panel, "Panel", look.panel, look.panelPaint, {0, kDoorHeight * 0.5f, 0});
        (x < 0 ? door.left : door.right) = &panel;
    }
    for (float x : {-(kPanelWidth + 0.25f), kPanelWidth + 0.25f}) {
        engine::GameObject& pillar = WallPiece(root, "Pillar", {x, 0, 0}, {0.5f, kDoorHeight + 0.4f, 0.8f});
        toy::Part(pillar, "Body", look.pillar, look.framePaint, {0, (kDoorHeight + 0.4f) * 0.5f, 0});
    }
    toy::Part(root, "Lintel", look.lintel, look.framePaint, {0, kDoorHeight + 0.2f, 0});
    engine::GameObject& blocker = WallPiece(root, "Doorway", {0, 0, 0}, {2.0f * kPanelWidth, kDoorHeight, kPanelDepth});
    door.closeCollision = blocker.GetComponent<engine::BoxCollider>();
    door.openPositionX = half + kPanelWidth * 1.1f;
    // The control box stands before the right pillar; the cable leaves from it.
    engine::GameObject& control = toy::Point(root, "Control", {kPanelWidth + 0.25f, 0, -0.9f});
    control.SetLayer(game_layers::kTouchFeedback);
    auto& solid = control.AddComponent<engine::BoxCollider>();
    solid.SetSize({1.0f, 0.8f, 0.8f});
    solid.SetCenter({0, 0.4f, 0});
    toy::Part(control, "Box", look.box, toys.dark, {0, 0.4f, 0});
    toy::Part(control, "Lamp", look.lamp, toys.red, {0, 0.85f, 0});
    door.SetRope(&Cable(root, {kPanelWidth + 0.25f, 0.3f, -1.3f}));
    toys.Shadow(root, 2.0f * kPanelWidth + 1.0f, 0.9f);
}

}  // namespace

void RegisterMechanismTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto look = std::make_shared<const MechanismLook>();
    catalog.Register("AutomaticDoor", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildDoor(root, *toys, *look); });
}
