// The stage mechanisms: the automatic door (a doorway of two sliding panels with a control box
// whose cable leaves from its side; the panels are walls to plugs and to a walking mouse's eye).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_shapes.h"
#include "engine/physics/rigid_body.h"
#include "game/mechanisms/automatic_door.h"
#include "game/mechanisms/rotate_wall.h"
#include "game/mechanisms/small_parts.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/stage_object.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/template_list.h"

namespace {

// Meshes, colliders and positions below are all worked out from these sizes, so a change here
// keeps what is seen and what is solid together.
constexpr float kPanelWidth = 2.0f;
constexpr float kDoorHeight = 2.2f;
constexpr float kPanelDepth = 0.4f;
constexpr float kSwingLength = 8.0f;
constexpr float kSwingHeight = 1.8f;
constexpr float kSwingDepth = 0.5f;
constexpr float kBallRadius = 0.5f;

struct MechanismLook {
    std::shared_ptr<engine::Mesh> panel = engine::shapes::RoundedBox({kPanelWidth, kDoorHeight, kPanelDepth}, 0.12f, 3);
    std::shared_ptr<engine::Mesh> pillar = engine::shapes::RoundedBox({0.5f, kDoorHeight + 0.4f, 0.8f}, 0.15f, 3);
    // Two panels of 2.0 plus two pillars of 0.5 make the 5.0 the lintel has to span.
    std::shared_ptr<engine::Mesh> lintel = engine::shapes::RoundedBox({2.0f * kPanelWidth + 1.0f, 0.4f, 0.8f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> box = engine::shapes::RoundedBox({1.0f, 0.8f, 0.8f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> lamp = engine::shapes::Sphere(0.16f, 12, 8);
    std::shared_ptr<engine::Mesh> swing = engine::shapes::RoundedBox({kSwingLength, kSwingHeight, kSwingDepth}, 0.2f, 3);
    std::shared_ptr<engine::Mesh> hinge = engine::shapes::Cylinder(0.35f, kSwingHeight + 0.3f, 16);
    std::shared_ptr<engine::Mesh> ball = engine::shapes::Sphere(kBallRadius, 18, 12);
    std::shared_ptr<engine::Material> swingPaint = toy::Paint({0.93f, 0.86f, 0.72f, 1}, "Swing Wall");
    // These are the balls' palette as well as their starting paint. BuildBalls reads the first
    // entry, so the list must not be empty.
    std::vector<std::shared_ptr<engine::Material>> ballPaints{toy::Paint({0.95f, 0.35f, 0.35f, 1}, "Ball Red"), toy::Paint({0.3f, 0.6f, 0.95f, 1}, "Ball Blue"),
                                                              toy::Paint({0.98f, 0.8f, 0.2f, 1}, "Ball Yellow"), toy::Paint({0.45f, 0.8f, 0.45f, 1}, "Ball Green")};
    std::shared_ptr<engine::Material> panelPaint = toy::Paint({0.55f, 0.75f, 0.95f, 1}, "Door Panel");
    std::shared_ptr<engine::Material> framePaint = toy::Paint({0.45f, 0.48f, 0.58f, 1}, "Door Frame");
};

// `at` is the foot of the piece and `size` its full extent: the collider is raised by half its
// height to stand on that point. No mesh is added, so a piece stays invisible unless the caller
// gives it one.
engine::GameObject& WallPiece(engine::GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size) {
    engine::GameObject& o = toy::Point(parent, name, at);
    o.SetTag(std::string(TagName::Wall));
    o.SetLayer(game_layers::kWall);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0, size.y * 0.5f, 0});
    return o;
}

void BuildDoor(engine::GameObject& root, const toy::ToyKit& toys, const MechanismLook& look) {
    AutomaticDoor& door = root.AddComponent<AutomaticDoor>();
    const float half = kPanelWidth * 0.5f;
    // The panels' centres are at -1 and 1, so they cover -2 to 0 and 0 to 2 and meet in the middle
    // of the doorway. The sign of x also decides which of the door's two links a panel fills.
    for (auto [name, x] : {std::pair{"Left", -half}, std::pair{"Right", half}}) {
        engine::GameObject& panel = WallPiece(root, name, {x, 0, 0}, {kPanelWidth, kDoorHeight, kPanelDepth});
        toy::Part(panel, "Panel", look.panel, look.panelPaint, {0, kDoorHeight * 0.5f, 0});
        (x < 0 ? door.left : door.right) = &panel;
    }
    // At 2.25 and 0.5 wide, a pillar begins at 2.0, exactly where the closed panel ends.
    for (float x : {-(kPanelWidth + 0.25f), kPanelWidth + 0.25f}) {
        engine::GameObject& pillar = WallPiece(root, "Pillar", {x, 0, 0}, {0.5f, kDoorHeight + 0.4f, 0.8f});
        toy::Part(pillar, "Body", look.pillar, look.framePaint, {0, (kDoorHeight + 0.4f) * 0.5f, 0});
    }
    // Its underside is at 2.2, the panels' height, and its top at 2.6, level with the pillars. It
    // has no collider.
    toy::Part(root, "Lintel", look.lintel, look.framePaint, {0, kDoorHeight + 0.2f, 0});
    // One box across the whole opening, apart from the panels' own boxes and without a mesh. The
    // door gets its collider as closeCollision, so the opening can be handled as one thing while
    // the panels slide.
    engine::GameObject& blocker = WallPiece(root, "Doorway", {0, 0, 0}, {2.0f * kPanelWidth, kDoorHeight, kPanelDepth});
    door.closeCollision = blocker.GetComponent<engine::BoxCollider>();
    // Comes to 1.0 + 2.2 = 3.2. A right panel centred there spans 2.2 to 4.2, clear of the
    // opening's edge at 2.0; the extra tenth of a width is that margin.
    door.openPositionX = half + kPanelWidth * 1.1f;
    // The control box stands before the right pillar; the cable leaves from it.
    engine::GameObject& control = toy::Point(root, "Control", {kPanelWidth + 0.25f, 0, -0.9f});
    // The touch layer goes on the control box and not on the root as with the fan or the laser,
    // because the door's root has no collider of its own.
    control.SetLayer(game_layers::kTouchFeedback);
    auto& solid = control.AddComponent<engine::BoxCollider>();
    solid.SetSize({1.0f, 0.8f, 0.8f});
    solid.SetCenter({0, 0.4f, 0});
    toy::Part(control, "Box", look.box, toys.dark, {0, 0.4f, 0});
    toy::Part(control, "Lamp", look.lamp, toys.red, {0, 0.85f, 0});
    // The cable starts on the front face of the control box: its centre is at -0.9 and half its
    // depth is 0.4.
    door.SetRope(&toy::Cable(root, {kPanelWidth + 0.25f, 0.3f, -1.3f}));
    toys.Shadow(root, 2.0f * kPanelWidth + 1.0f, 0.9f);
}

// A wall on a hinge at its root, reaching along +X: solid (it hides what lies behind it) in both
// poses; the trigger along it feels a moving object come in. Both colliders sit on the turning
// object itself, so they turn with it.
void BuildSwingWall(engine::GameObject& root, const toy::ToyKit& toys, const MechanismLook& look) {
    RotateWall& wall = root.AddComponent<RotateWall>();
    root.SetTag(std::string(TagName::Wall));
    root.SetLayer(game_layers::kWall);
    auto& feel = root.AddComponent<engine::BoxCollider>();
    feel.SetTrigger(true);
    // The trigger is 0.5 longer than the wall at both ends and reaches 1.0 beyond each face, so an
    // object is felt before it touches the solid box.
    feel.SetSize({kSwingLength + 1.0f, kSwingHeight, kSwingDepth + 2.0f});
    feel.SetCenter({kSwingLength * 0.5f, kSwingHeight * 0.5f, 0});
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.SetSize({kSwingLength, kSwingHeight, kSwingDepth});
    solid.SetCenter({kSwingLength * 0.5f, kSwingHeight * 0.5f, 0});
    // The root carries two box colliders, so a lookup by type could not tell them apart. The link
    // has to name the solid one, not the trigger.
    wall.box = &solid;
    // Shifted by half its length, so the wall's end lies on the root and the wall swings about the
    // hinge instead of its middle.
    toy::Part(root, "Body", look.swing, look.swingPaint, {kSwingLength * 0.5f, kSwingHeight * 0.5f, 0});
    toy::Part(root, "Hinge", look.hinge, look.framePaint, {0, (kSwingHeight + 0.3f) * 0.5f, 0});
    toys.Shadow(root, kSwingLength, kSwingDepth + 0.3f, {kSwingLength * 0.5f, 0, 0});
}

// A heap of toy balls, each of its own colour and size; they block a mouse's sight.
void BuildBalls(engine::GameObject& root, const toy::ToyKit& toys, const MechanismLook& look) {
    root.AddComponent<StageObject>();
    // The closest pair of centres is about 1.06 apart and two radii make 1.0, so the balls just
    // clear each other at their built size. Larger balls or closer spots would overlap.
    for (glm::vec3 at : {glm::vec3(-0.8f, 0, 0), glm::vec3(0.8f, 0, 0.1f), glm::vec3(0, 0, -0.7f)}) {
        engine::GameObject& ball = toy::Point(root, "Ball", at);
        ball.SetLayer(game_layers::kBall);
        auto& size = ball.AddComponent<RandomSizeAndColor>();
        size.palette = look.ballPaints;
        auto& collider = ball.AddComponent<engine::SphereCollider>();
        collider.SetRadius(kBallRadius);
        // Collider and sphere are both raised by the radius, which leaves the ball's origin at its
        // lowest point. Scaling the ball object then keeps it standing on the floor.
        collider.SetCenter({0, kBallRadius, 0});
        toy::Part(ball, "Sphere", look.ball, look.ballPaints[0], {0, kBallRadius, 0});
    }
    toys.Shadow(root, 3.2f, 2.4f);
}

}  // namespace

// The door is registered as a device, since it has a cable; the swing wall and the balls have none
// and go in as Other. The three builders share one look, kept alive by the pointer each captures.
void RegisterMechanismTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto look = std::make_shared<const MechanismLook>();
    catalog.Register("AutomaticDoor", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildDoor(root, *toys, *look); });
    catalog.Register("RotateWall", StageTemplateKind::Other, [toys, look](engine::GameObject& root) { BuildSwingWall(root, *toys, *look); });
    catalog.Register("Balls", StageTemplateKind::Other, [toys, look](engine::GameObject& root) { BuildBalls(root, *toys, *look); });
}
