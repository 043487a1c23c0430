// The laser (a box on a stand, its nozzle along +Z), the mirror it bounces off ("Miror", a
// standing pane turned by the stage's rotation) and the solar panel its beam powers (a hook-up
// point). The beam meets the layers "Default" (mirrors, panels), "Wall" and "MovementObj".
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/devices/laser.h"
#include "game/devices/solar_panel.h"
#include "game/feedback/base_effect.h"
#include "game/power/custom_line.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/stage_object.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/puff_parts.h"
#include "game/templates/template_list.h"

namespace {

class Mirror final : public StageObject {};

// Used for both the beam's paint and its line colour, so the two stay in step.
constexpr glm::vec4 kBeamColor{1.0f, 0.22f, 0.25f, 1.0f};

// One set serves all three builders. The frame mesh is used by the mirror and, scaled down, by the
// solar panel, so a new size for it changes both.
struct LaserParts {
    std::shared_ptr<engine::Mesh> body = engine::shapes::RoundedBox({1.4f, 1.2f, 2.4f}, 0.3f, 4);
    std::shared_ptr<engine::Mesh> stand = engine::shapes::Cylinder(0.7f, 0.5f, 20);
    std::shared_ptr<engine::Mesh> barrel = engine::shapes::Cylinder(0.3f, 0.6f, 16);
    std::shared_ptr<engine::Mesh> pane = engine::shapes::RoundedBox({3.0f, 2.4f, 0.16f}, 0.06f, 2);
    std::shared_ptr<engine::Mesh> frame = engine::shapes::RoundedBox({3.3f, 2.7f, 0.12f}, 0.1f, 2);
    std::shared_ptr<engine::Mesh> foot = engine::shapes::RoundedBox({1.6f, 0.3f, 0.9f}, 0.1f, 2);
    std::shared_ptr<engine::Mesh> cells = engine::shapes::RoundedBox({2.6f, 2.0f, 0.14f}, 0.05f, 2);
    std::shared_ptr<engine::Mesh> leg = engine::shapes::Cylinder(0.12f, 1.2f, 10);
    std::shared_ptr<engine::Material> laserPaint = toy::Paint({0.36f, 0.38f, 0.52f, 1}, "Laser Body");
    std::shared_ptr<engine::Material> mirrorPaint = toy::Paint({0.85f, 0.95f, 1.0f, 1}, "Mirror");
    std::shared_ptr<engine::Material> cellPaint = toy::Paint({0.16f, 0.30f, 0.62f, 1}, "Solar Cells");
    std::shared_ptr<engine::Material> beamPaint = toy::Paint(kBeamColor, "Laser Beam");
    LaserParts() {
        mirrorPaint->SetEmission({0.15f, 0.18f, 0.2f});
        // Unlit, so the beam keeps its colour whatever the scene's lights do.
        beamPaint->SetLit(false);
        beamPaint->SetEmission({0.8f, 0.1f, 0.1f});
    }
};

void BuildLaser(engine::GameObject& root, const toy::ToyKit& toys, const LaserParts& parts) {
    engine::Scene& scene = root.GetScene();
    Laser& laser = root.AddComponent<Laser>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& box = root.AddComponent<engine::BoxCollider>();
    // The box covers stand and body, 0 to 0.5 and 0.5 to 1.7 in height, and leaves out the barrel.
    // Its layer is not in the beam's mask, so a laser does not stop the beam of another with this
    // box.
    box.SetSize({1.4f, 1.7f, 2.4f});
    box.SetCenter({0, 0.85f, 0});
    toy::Part(root, "Stand", parts.stand, toys.dark, {0, 0.25f, 0});
    toy::Part(root, "Body", parts.body, parts.laserPaint, {0, 1.1f, 0});
    // Turned to lie along Z, the barrel runs from 1.1 to 1.7. It starts 0.1 inside the body's
    // front at 1.2, which hides the joint.
    toy::Part(root, "Barrel", parts.barrel, toys.steel, {0, 1.1f, 1.4f}, {90, 0, 0});
    // The point is 0.1 in front of the barrel's end. Its height of 1.1 has to stay within the
    // colliders the beam should meet: on the same floor the mirror's pane spans 0.45 to 2.85 and
    // the solar cells 0.6 to 2.6.
    engine::GameObject& nozzle = toy::Point(root, "Nozzle", {0, 1.1f, 1.8f});
    laser.nozzle = &nozzle;
    // Hung under the nozzle, so the glow stays at the mouth of the barrel however the laser is
    // turned.
    engine::GameObject& glow = scene.CreateObject("Glow", &nozzle);
    puff::Glow(glow, "Light", {0, 0, 0}, {1.0f, 0.4f, 0.4f, 0.8f});
    laser.glowEffect = &glow.AddComponent<BaseEffect>();

    // The beam is drawn in world space from the points the laser traces.
    engine::GameObject& beam = scene.CreateObject("Beam", &root);
    auto& line = beam.AddComponent<engine::LineRenderer>();
    // The beam object is a child of the root. In local space the laser's own place and turn would
    // be applied to the traced points a second time.
    line.SetUseWorldSpace(true);
    line.SetWidth(0.22f);
    line.SetColor(kBeamColor);
    line.SetSharedMaterial(parts.beamPaint);
    laser.line = &beam.AddComponent<CustomLine>();
    // Each layer is one bit, and Default is layer 0. Something new that should stop or catch the
    // beam needs its collider on one of these three layers.
    laser.mask = (1u << 0) | (1u << game_layers::kWall) | (1u << game_layers::kMovementObj);

    toys.Shadow(root, 1.4f, 2.4f);
    engine::GameObject& point = toy::Point(root, "CablePoint", {0, 0.3f, -1.2f});
    toy::Point(root, "Cable", point.GetTransform().LocalPosition()).AddComponent<MyRope>().SetFirst(&point);
}

void BuildMirror(engine::GameObject& root, const toy::ToyKit& toys, const LaserParts& parts) {
    root.AddComponent<Mirror>();
    toy::Part(root, "Foot", parts.foot, toys.dark, {0, 0.15f, 0});
    // The frame spans -0.03 to 0.09 in depth and the pane -0.08 to 0.08, so the glass stands out
    // on the -Z side and the frame covers its back.
    toy::Part(root, "Frame", parts.frame, toys.steel, {0, 1.65f, 0.03f});
    engine::GameObject& pane = toy::Part(root, "Pane", parts.pane, parts.mirrorPaint, {0, 1.65f, 0});
    // The tag goes on the pane and not on the root, because the pane carries the collider, and so
    // is the object a beam's hit leads to. The foot and frame get no collider, so the rim round
    // the glass does not catch the beam.
    pane.SetTag(std::string(TagName::Miror));
    pane.AddComponent<engine::BoxCollider>().SetSize({3.0f, 2.4f, 0.16f});
    toys.Shadow(root, 3.0f, 0.6f);
}

void BuildSolarPanel(engine::GameObject& root, const toy::ToyKit& toys, const LaserParts& parts) {
    SolarPanel& panel = root.AddComponent<SolarPanel>();
    toy::Part(root, "Leg", parts.leg, toys.steel, {0, 0.6f, 0});
    engine::GameObject& cells = toy::Part(root, "Cells", parts.cells, parts.cellPaint, {0, 1.6f, 0});
    cells.SetTag(std::string(TagName::SolarPanel));
    // Deeper than the cells' 0.14 on purpose of reach: half of 0.3 is 0.15, just past the frame's
    // back at 0.14, so a beam from either side ends at the panel's surface and not inside it.
    cells.AddComponent<engine::BoxCollider>().SetSize({2.6f, 2.0f, 0.3f});
    // Scaled, the mirror's frame measures about 2.8 by 2.16, which leaves a rim of roughly 0.1
    // round the cells.
    toy::Part(root, "Frame", parts.frame, toys.white, {0, 1.6f, 0.08f}, {0, 0, 0}, {0.85f, 0.8f, 1.0f});
    panel.Anchor = &toy::Point(root, "Anchor", {0, 0.2f, 0});
    toys.Shadow(root, 1.4f, 0.8f);
}

}  // namespace

// The kinds differ: the laser is a device with a cable of its own, the mirror is neither device
// nor socket, and the panel is a hook-up with an Anchor in place of a cable.
void RegisterLaserTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto parts = std::make_shared<const LaserParts>();
    catalog.Register("Laser", StageTemplateKind::Device, [toys, parts](engine::GameObject& root) { BuildLaser(root, *toys, *parts); });
    catalog.Register("Mirror", StageTemplateKind::Other, [toys, parts](engine::GameObject& root) { BuildMirror(root, *toys, *parts); });
    catalog.Register("SolarPanel", StageTemplateKind::HookUp, [toys, parts](engine::GameObject& root) { BuildSolarPanel(root, *toys, *parts); });
}
