// The hand-crank generator (a socket block with a crank wheel beside it, turned by holding a
// finger on the wheel) and the mouse-guarded outlet (a wall outlet with a mouse sitting at
// "mouseAt", local to the outlet).
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_shapes.h"
#include "game/feedback/object_pool.h"
#include "game/power/game_layers.h"
#include "game/power/hand_generator.h"
#include "game/power/my_rope.h"
#include "game/power/power_parts.h"
#include "game/power/socket_by_mouse.h"
#include "game/templates/template_list.h"

namespace {

constexpr float kTop = power_parts::kSeatHeight - power_parts::kPlugBodySize.y * 0.5f;
constexpr glm::vec3 kMouseAt{3.2f, 0.0f, 0.0f};
constexpr const char* kSparkTemplate = "EnergySpark";

struct SocketLook {
    std::shared_ptr<engine::Mesh> block = engine::shapes::RoundedBox({1.9f, kTop, 1.9f}, 0.3f, 4);
    std::shared_ptr<engine::Mesh> face = engine::shapes::RoundedBox({1.35f, 0.06f, 1.35f}, 0.3f, 3);
    std::shared_ptr<engine::Mesh> slot = engine::shapes::Box({0.14f, 0.04f, 0.36f});
    std::shared_ptr<engine::Mesh> wheel = engine::shapes::Cylinder(1.0f, 0.3f, 28);
    std::shared_ptr<engine::Mesh> arm = engine::shapes::RoundedBox({0.25f, 0.9f, 0.2f}, 0.08f, 2);
    std::shared_ptr<engine::Mesh> knob = engine::shapes::Cylinder(0.18f, 0.5f, 12);
    std::shared_ptr<engine::Mesh> post = engine::shapes::RoundedBox({0.5f, 1.6f, 0.5f}, 0.12f, 2);
    std::shared_ptr<engine::Mesh> spark = engine::shapes::Sphere(0.25f, 10, 8);
    std::shared_ptr<engine::Mesh> bolt = engine::shapes::Sphere(0.5f, 16, 10);
    std::shared_ptr<engine::Mesh> plate = engine::shapes::RoundedBox({2.2f, 2.4f, 0.35f}, 0.25f, 4);
    std::shared_ptr<engine::Mesh> mouseBody = engine::shapes::Capsule(0.45f, 1.5f, 16, 6);
    std::shared_ptr<engine::Mesh> ear = engine::shapes::Cylinder(0.25f, 0.06f, 14);
    std::shared_ptr<engine::Mesh> eye = engine::shapes::Sphere(0.07f, 8, 6);
    std::shared_ptr<engine::Mesh> tail = engine::shapes::Capsule(0.06f, 1.2f, 8, 3);
    std::shared_ptr<engine::Material> generatorPaint = toy::Paint({0.98f, 0.80f, 0.25f, 1}, "Generator Yellow");
    std::shared_ptr<engine::Material> sparkPaint = toy::Paint({1.0f, 0.95f, 0.4f, 1}, "Energy Spark");
    std::shared_ptr<engine::Material> mouseGrey = toy::Paint({0.62f, 0.62f, 0.68f, 1}, "Mouse Grey");
    std::shared_ptr<engine::Material> mousePink = toy::Paint({0.98f, 0.70f, 0.75f, 1}, "Mouse Pink");
    std::shared_ptr<engine::Material> bitten = toy::Paint({0.95f, 0.15f, 0.1f, 1}, "Bitten Cable");
    SocketLook() {
        sparkPaint->SetLit(false);
        sparkPaint->SetEmission({0.8f, 0.7f, 0.2f});
    }
};

void Face(engine::GameObject& seat, const toy::ToyKit& toys, const SocketLook& look) {
    const float y = kTop - power_parts::kSeatHeight;
    toy::Part(seat, "Face", look.face, toys.chrome, {0, y, 0});
    for (float x : {-0.22f, 0.22f}) toy::Part(seat, "Slot", look.slot, toys.slot, {x, y + 0.03f, 0});
}

void BuildHandGenerator(engine::GameObject& root, const toy::ToyKit& toys, const SocketLook& look) {
    engine::Scene& scene = root.GetScene();
    power_parts::AddSocketBody(root, {1.9f, kTop, 1.9f}, {0, kTop * 0.5f, 0});
    toy::Part(root, "Block", look.block, look.generatorPaint, {0, kTop * 0.5f, 0});
    toy::Part(root, "Post", look.post, toys.dark, {2.0f, 0.8f, 0});

    // The crank: the wheel faces the camera side (-Z) and turns about its forward axis.
    engine::GameObject& crank = toy::Point(root, "Crank", {2.0f, 1.8f, -0.3f});
    crank.SetLayer(game_layers::kHandGenerator);
    auto& grip = crank.AddComponent<engine::BoxCollider>();
    grip.SetSize({2.4f, 2.4f, 1.2f});
    engine::GameObject& handle = toy::Point(crank, "Handle", {0, 0, 0});
    toy::Part(handle, "Wheel", look.wheel, look.generatorPaint, {0, 0, 0}, {90, 0, 0});
    toy::Part(handle, "Arm", look.arm, toys.dark, {0, 0.45f, -0.2f});
    toy::Part(handle, "Knob", look.knob, toys.red, {0, 0.85f, -0.45f}, {90, 0, 0});

    engine::GameObject& spark = toy::Part(root, "Charged", look.bolt, look.sparkPaint, {0, kTop + 2.2f, 0});
    spark.SetActive(false);

    engine::GameObject& from = toy::Point(root, "CableFrom", {2.0f, 0.3f, 0});
    engine::GameObject& to = toy::Point(root, "CableTo", {0.95f, 0.3f, 0});
    engine::GameObject& cable = toy::Point(root, "Cable", from.GetTransform().LocalPosition());
    MyRope& rope = cable.AddComponent<MyRope>();
    rope.SetFirst(&from);
    rope.SetEnd(&to);
    rope.SetLength(1.6f);
    rope.SetMaterial(toys.dark);

    engine::GameObject& poolObject = scene.CreateObject("Sparks", &root);
    auto& pool = poolObject.AddComponent<QuillonUtilities::ObjectPool<EnergyEffect>>();
    pool.SetOriginal(kSparkTemplate);

    auto& generator = power_parts::AddSeat<HandGenerator>(root, {0, power_parts::kSeatHeight, 0});
    generator.handle = &handle;
    generator.sparkParticle = &spark;
    generator.pool = &pool;
    generator.SetRope(&rope);
    Face(generator.GetGameObject(), toys, look);
    toys.Shadow(root, 3.5f, 1.9f, {1.0f, 0, 0});
}

void BuildMouse(engine::GameObject& mouse, const SocketLook& look) {
    mouse.SetLayer(game_layers::kMouse);
    engine::GameObject& body = toy::Point(mouse, "Body", {0, 0, 0});
    toy::Part(body, "Trunk", look.mouseBody, look.mouseGrey, {0, 0.45f, 0}, {90, 0, 0});
    for (float x : {-0.3f, 0.3f}) {
        toy::Part(body, "Ear", look.ear, look.mousePink, {x, 0.95f, 0.55f}, {90, 0, 0});
        toy::Part(body, "Eye", look.eye, look.bitten, {x * 0.6f, 0.65f, 1.15f});
    }
    toy::Part(body, "Tail", look.tail, look.mousePink, {0, 0.2f, -1.2f}, {70, 0, 0});
    auto& anim = mouse.AddComponent<engine::Animator>();
    // Idle: breathing; Walk: a waddle; Idle Reaction: chewing with the head bobbing.
    anim.AddState({"Idle", 1.2f, true, [](engine::GameObject& o, float t, float) {
                       if (engine::GameObject* b = o.FindChild("Body")) b->GetTransform().SetLocalScale({1, 1.0f + 0.04f * std::sin(6.2832f * t), 1});
                   }});
    anim.AddState({"Walk", 0.4f, true, [](engine::GameObject& o, float t, float) {
                       if (engine::GameObject* b = o.FindChild("Body")) b->GetTransform().SetLocalEulerAngles({0, 0, 8.0f * std::sin(6.2832f * t)});
                   }});
    anim.AddState({"Idle Reaction", 0.25f, true, [](engine::GameObject& o, float t, float) {
                       if (engine::GameObject* b = o.FindChild("Body")) b->GetTransform().SetLocalEulerAngles({12.0f * std::sin(6.2832f * t), 0, 0});
                   }});
    anim.Play("Idle");
}

void BuildMouseSocket(engine::GameObject& root, const toy::ToyKit& toys, const SocketLook& look) {
    power_parts::AddSocketBody(root, {1.9f, kTop, 1.8f}, {0, kTop * 0.5f, 0});
    power_parts::AddSocketBody(root, {2.2f, 2.4f, 0.35f}, {0, 1.2f, 1.0f});
    toy::Part(root, "Base", look.block, toys.cream, {0, kTop * 0.5f, 0});
    toy::Part(root, "Plate", look.plate, toys.cream, {0, 1.2f, 1.0f});
    engine::GameObject& mouse = toy::Point(root, "Mouse", kMouseAt);
    mouse.GetTransform().SetLocalEulerAngles({0, -90, 0});
    BuildMouse(mouse, look);
    auto& socket = power_parts::AddSeat<SocketByMouse>(root, {0, power_parts::kSeatHeight, 0});
    socket.mouseTransform = &mouse;
    socket.anim = mouse.GetComponent<engine::Animator>();
    socket.damageMat = look.bitten;
    Face(socket.GetGameObject(), toys, look);
    toys.Shadow(root, 2.2f, 2.2f, {0, 0, 0.2f});
}

}  // namespace

void RegisterSpecialSocketTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto look = std::make_shared<const SocketLook>();
    catalog.Register("HandGenerator", StageTemplateKind::Socket, [toys, look](engine::GameObject& root) { BuildHandGenerator(root, *toys, *look); }, 1);
    catalog.Register(kSparkTemplate, StageTemplateKind::Part, [look](engine::GameObject& root) {
        root.AddComponent<EnergyEffect>();
        toy::Part(root, "Glow", look->spark, look->sparkPaint, {0, 0, 0});
    });
    StageTemplate mouseSocket;
    mouseSocket.name = "MouseOutlet";
    mouseSocket.kind = StageTemplateKind::Socket;
    mouseSocket.socketCount = 1;
    mouseSocket.params = {{"mouseAt", ParamType::Vector}};
    mouseSocket.factory = [toys, look](engine::GameObject& root) { BuildMouseSocket(root, *toys, *look); };
    mouseSocket.applyParams = [](engine::GameObject& root, const PlacementParams& p) {
        if (engine::GameObject* mouse = root.FindChild("Mouse")) mouse->GetTransform().SetLocalPosition(p.Vector("mouseAt", kMouseAt));
    };
    catalog.Register(std::move(mouseSocket));
}
