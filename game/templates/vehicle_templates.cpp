// The things that drive: the robot vacuum (a dock with its cable, the robot on it driving along
// its own -Z once powered), the dust it sucks up, the mini car (a charging post; the car shuttles
// between "startPoint" and "endPoint", local to the placement) and the toy car (a plain device).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_shapes.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/hazards/auto_cleaner.h"
#include "game/hazards/dust.h"
#include "game/hazards/mini_car.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage/stage_ranges.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/puff_parts.h"
#include "game/templates/template_list.h"

namespace {

// Ends of the car's run when a placement names none: 8 units along Z, centred on the post.
// BuildMiniCar and applyParams both use them, so an unset parameter leaves the points where they
// were built.
constexpr glm::vec3 kCarStart{0, 0, 4};
constexpr glm::vec3 kCarEnd{0, 0, -4};

// Shared as const by the factories of this file. Some sizes are tied to numbers in the builders:
// the wheel's radius of 0.3 is also the height at which Wheels puts its centre.
struct VehicleLook {
    std::shared_ptr<engine::Mesh> dock = engine::shapes::RoundedBox({2.6f, 0.12f, 2.6f}, 0.06f, 2);
    std::shared_ptr<engine::Mesh> dockBack = engine::shapes::RoundedBox({1.6f, 0.9f, 0.4f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> robot = engine::shapes::Cylinder(1.1f, 0.45f, 32);
    std::shared_ptr<engine::Mesh> bumper = engine::shapes::Cylinder(1.15f, 0.2f, 32);
    std::shared_ptr<engine::Mesh> button = engine::shapes::Cylinder(0.25f, 0.08f, 16);
    std::shared_ptr<engine::Mesh> fluff = engine::shapes::Sphere(0.3f, 10, 8);
    std::shared_ptr<engine::Mesh> post = engine::shapes::RoundedBox({0.8f, 1.2f, 0.8f}, 0.15f, 3);
    std::shared_ptr<engine::Mesh> carBody = engine::shapes::RoundedBox({1.4f, 0.55f, 2.4f}, 0.25f, 4);
    std::shared_ptr<engine::Mesh> carTop = engine::shapes::RoundedBox({1.1f, 0.45f, 1.2f}, 0.2f, 3);
    std::shared_ptr<engine::Mesh> wheel = engine::shapes::Cylinder(0.3f, 0.2f, 16);
    std::shared_ptr<engine::Material> robotPaint = toy::Paint({0.92f, 0.92f, 0.95f, 1}, "Robot White");
    std::shared_ptr<engine::Material> dustPaint = toy::Paint({0.62f, 0.58f, 0.55f, 1}, "Dust");
    std::shared_ptr<engine::Material> carPaint = toy::Paint({0.95f, 0.35f, 0.3f, 1}, "Mini Car Red");
    std::shared_ptr<engine::Material> lampPaint = toy::Paint({0.3f, 0.9f, 0.5f, 1}, "Robot Lamp");
};

// Makes the same pair of objects as toy::Cable but returns the anchor and not the rope. The rope's
// far end stays unattached here.
engine::GameObject& CablePoint(engine::GameObject& root, glm::vec3 from) {
    engine::GameObject& point = toy::Point(root, "CablePoint", from);
    engine::GameObject& cable = toy::Point(root, "Cable", from);
    cable.AddComponent<MyRope>().SetFirst(&point);
    return point;
}

// Expects a car whose origin is on the floor: a wheel of radius 0.3 centred at 0.3 just touches
// it. The quarter turn about Z lays the axle along X, and x = 0.7 is half the body's width of 1.4,
// so half of each wheel shows outside.
void Wheels(engine::GameObject& car, const toy::ToyKit& toys, const VehicleLook& look) {
    for (float x : {-0.7f, 0.7f}) {
        for (float z : {-0.75f, 0.75f}) toy::Part(car, "Wheel", look.wheel, toys.dark, {x, 0.3f, z}, {0, 0, 90});
    }
}

// The root stays with the dock and the cable and holds AutoCleaner; what drives is the child
// "Robot" with its own body, collider and tag. Anything that should travel with the robot must be
// parented to it, not to the root.
void BuildRobotVacuum(engine::GameObject& root, const toy::ToyKit& toys, const VehicleLook& look) {
    AutoCleaner& cleaner = root.AddComponent<AutoCleaner>();
    toy::Part(root, "Dock", look.dock, toys.dark, {0, 0.06f, 0});
    toy::Part(root, "DockBack", look.dockBack, toys.dark, {0, 0.45f, 1.45f});
    CablePoint(root, {0, 0.3f, 1.8f});

    // The dock's top is at 0.12, so the robot starts 0.02 above it and does not overlap it.
    engine::GameObject& robot = toy::Point(root, "Robot", {0, 0.14f, 0});
    robot.SetTag(std::string(TagName::MovementObj));
    auto& body = robot.AddComponent<engine::RigidBody>();
    // A kinematic body is not pushed by forces, so the robot rests on its dock. The frozen height
    // and rotation and the drag matter once the body is made dynamic: it can then only slide in
    // the plane, and it slows down by itself.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    body.SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
    body.SetDrag(1.5f);
    auto& shape = robot.AddComponent<engine::CylinderCollider>();
    shape.SetRadius(1.1f);
    // Centred at 0.3, the collider reaches from the robot's origin up to 0.6, which is exactly the
    // top of the button (0.56 plus half of 0.08).
    shape.SetHeight(0.6f);
    shape.SetCenter({0, 0.3f, 0});
    toy::Part(robot, "Shell", look.robot, look.robotPaint, {0, 0.3f, 0});
    toy::Part(robot, "Bumper", look.bumper, toys.dark, {0, 0.15f, 0});
    toy::Part(robot, "Button", look.button, look.lampPaint, {0, 0.56f, -0.6f});
    robot.AddComponent<QuillonUtilities::IsRendered>();
    DustCleaner& cleanerBody = robot.AddComponent<DustCleaner>();
    // The gulp: up to the swollen size and back.
    cleanerBody.scaleCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
    cleaner.cleanerModel = &cleanerBody;
    cleaner.repulsionPower = 3.0f;  // a bump, not a throw across the room
    // Parented to the root, so the burst plays at the dock even when the robot has left it.
    cleaner.rumbaEff = &puff::Burst(root, "Start", {0, 0.6f, 0}, {0.6f, 0.9f, 1.0f, 0.9f}, 14, 2.5f);
    // Parented to the robot, so the shadow drives along with it.
    toys.Shadow(robot, 2.2f, 2.2f);
}

// Component, layer, tag and collider are all on the root, so whatever touches the collider finds
// them on the same object. The three balls share one mesh of radius 0.3; scaled by 0.7 and 0.6,
// the smaller ones have radii of 0.21 and 0.18.
void BuildDust(engine::GameObject& root, const VehicleLook& look) {
    root.AddComponent<Dust>();
    root.SetLayer(game_layers::kDust);
    root.SetTag(std::string(TagName::Dust));
    auto& ball = root.AddComponent<engine::SphereCollider>();
    ball.SetRadius(0.5f);
    ball.SetCenter({0, 0.3f, 0});
    toy::Part(root, "Fluff", look.fluff, look.dustPaint, {0, 0.25f, 0});
    toy::Part(root, "Fluff", look.fluff, look.dustPaint, {0.3f, 0.18f, 0.15f}, {0, 0, 0}, {0.7f, 0.7f, 0.7f});
    toy::Part(root, "Fluff", look.fluff, look.dustPaint, {-0.25f, 0.15f, -0.2f}, {0, 0, 0}, {0.6f, 0.6f, 0.6f});
}

// MiniCar sits on the root, which stays put with the post and the cable, and is given the child
// "Car" to move. The pointers are filled in last, once the objects exist.
void BuildMiniCar(engine::GameObject& root, const toy::ToyKit& toys, const VehicleLook& look) {
    MiniCar& car = root.AddComponent<MiniCar>();
    toy::Part(root, "Post", look.post, toys.dark, {0, 0.6f, 0});
    CablePoint(root, {0, 0.3f, -0.5f});
    engine::GameObject& body = toy::Point(root, "Car", {0, 0, 0});
    // On the default layer: a plug's footprint finds it over a socket, which it then blocks.
    body.SetTag(std::string(TagName::MovementObj));
    // Kinematic, so collisions cannot push the car off its line between the two points.
    body.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.SetSize({1.4f, 1.0f, 2.4f});
    box.SetCenter({0, 0.6f, 0});
    toy::Part(body, "Body", look.carBody, look.carPaint, {0, 0.55f, 0});
    toy::Part(body, "Top", look.carTop, toys.glass, {0, 1.0f, -0.2f});
    Wheels(body, toys, look);
    toys.Shadow(body, 1.5f, 2.5f);
    car.carTransform = &body;
    // The end points are children of the root and not of the car; under the car they would move
    // along with it and it could never reach them.
    car.startPoint = &toy::Point(root, "StartPoint", kCarStart);
    car.endPoint = &toy::Point(root, "EndPoint", kCarEnd);
}

// This car does not drive, so it needs no moving child: collider, layer and visible parts belong
// directly to the root. It reuses the mini car's meshes with a white body.
void BuildToyCar(engine::GameObject& root, const toy::ToyKit& toys, const VehicleLook& look) {
    root.AddComponent<ToyCar>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({1.4f, 1.2f, 2.4f});
    box.SetCenter({0, 0.6f, 0});
    engine::GameObject& body = toy::Part(root, "Body", look.carBody, toys.white, {0, 0.55f, 0});
    toy::Part(root, "Top", look.carTop, toys.glass, {0, 1.0f, -0.2f});
    Wheels(root, toys, look);
    auto& changer = root.AddComponent<QuillonUtilities::RendererColorChanger>();
    // Only the body is listed, so the colour changer leaves the glass top and the wheels as they
    // are.
    changer.rends.emplace_back(body.GetComponent<engine::Renderer>());
    CablePoint(root, {0, 0.3f, -1.3f});
    toys.Shadow(root, 1.5f, 2.5f);
}

}  // namespace

void RegisterVehicleTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    // Captured by value in each factory, so the meshes outlive this function and the instances
    // share them.
    auto look = std::make_shared<const VehicleLook>();
    catalog.Register("RobotVacuum", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildRobotVacuum(root, *toys, *look); });
    catalog.Register("Dust", StageTemplateKind::Other, [look](engine::GameObject& root) { BuildDust(root, *look); });
    catalog.Register("ToyCar", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildToyCar(root, *toys, *look); });
    StageTemplate car;
    car.name = "MiniCar";
    car.kind = StageTemplateKind::Device;
    // These names are read again as strings in applyParams below; renaming one means changing both
    // places and the stage files.
    car.params = {{"startPoint", ParamType::Vector, stage_ranges::kPosition},
                  {"endPoint", ParamType::Vector, stage_ranges::kPosition},
                  {"moveSpeed", ParamType::Number, stage_ranges::kSpeed}};
    car.factory = [toys, look](engine::GameObject& root) { BuildMiniCar(root, *toys, *look); };
    // Runs on a root that BuildMiniCar has already filled. It goes through the component's own
    // pointers, so the names of the point objects do not matter here; a point that no longer
    // exists is skipped. Positions are local to the root.
    car.applyParams = [](engine::GameObject& root, const PlacementParams& p) {
        MiniCar* c = root.GetComponent<MiniCar>();
        if (!c) return;
        if (engine::GameObject* s = c->startPoint.Get()) s->GetTransform().SetLocalPosition(p.Vector("startPoint", kCarStart));
        if (engine::GameObject* e = c->endPoint.Get()) e->GetTransform().SetLocalPosition(p.Vector("endPoint", kCarEnd));
        // The fallback is the component's current value, so a placement without a speed keeps
        // MiniCar's own default.
        c->moveSpeed = p.Number("moveSpeed", c->moveSpeed);
    };
    catalog.Register(std::move(car));
}
