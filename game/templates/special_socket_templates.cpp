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
#include "game/hazards/mouse.h"
#include "game/feedback/object_pool.h"
#include "game/power/game_layers.h"
#include "game/power/hand_generator.h"
#include "game/power/my_rope.h"
#include "game/power/power_parts.h"
#include "game/power/socket_by_mouse.h"
#include "game/templates/mouse_parts.h"
#include "game/templates/template_list.h"

namespace {

// Half a plug body below the seat height, so a body of that height centred on the seat rests
// exactly on the block. Both outlets take their block height, collider height and face position
// from this one value.
constexpr float kBlockTop = power_parts::kSeatHeight - power_parts::kPlugBodySize.y * 0.5f;
// Used when the mouse is built and again as the fallback in applyParams; the two must agree, or an
// outlet placed without "mouseAt" would have its mouse moved.
constexpr glm::vec3 kMouseAt{3.2f, 0.0f, 0.0f};
// The pool in BuildHandGenerator asks for its sparks by this name and the registration below
// provides them under it, so both use the constant.
constexpr const char* kSparkTemplate = "EnergySpark";

// One set of meshes and paints, made once at registration and then shared as const by the
// factories. The sizes are tied to positions in the builders: the arm, 0.9 long and centred at
// 0.45, reaches from the wheel's axis to 0.9, which puts the knob at 0.85 near its end.
struct SocketLook {
    std::shared_ptr<engine::Mesh> block = engine::shapes::RoundedBox({1.9f, kBlockTop, 1.9f}, 0.3f, 4);
    std::shared_ptr<engine::Mesh> face = engine::shapes::RoundedBox({1.35f, 0.06f, 1.35f}, 0.3f, 3);
    std::shared_ptr<engine::Mesh> slot = engine::shapes::Box({0.14f, 0.04f, 0.36f});
    std::shared_ptr<engine::Mesh> wheel = engine::shapes::Cylinder(1.0f, 0.3f, 28);
    std::shared_ptr<engine::Mesh> arm = engine::shapes::RoundedBox({0.25f, 0.9f, 0.2f}, 0.08f, 2);
    std::shared_ptr<engine::Mesh> knob = engine::shapes::Cylinder(0.18f, 0.5f, 12);
    std::shared_ptr<engine::Mesh> post = engine::shapes::RoundedBox({0.5f, 1.6f, 0.5f}, 0.12f, 2);
    std::shared_ptr<engine::Mesh> spark = engine::shapes::Sphere(0.25f, 10, 8);
    std::shared_ptr<engine::Mesh> bolt = engine::shapes::Sphere(0.5f, 16, 10);
    std::shared_ptr<engine::Mesh> plate = engine::shapes::RoundedBox({2.2f, 2.4f, 0.35f}, 0.25f, 4);
    std::shared_ptr<engine::Material> generatorPaint = toy::Paint({0.98f, 0.80f, 0.25f, 1}, "Generator Yellow");
    std::shared_ptr<engine::Material> sparkPaint = toy::Paint({1.0f, 0.95f, 0.4f, 1}, "Energy Spark");
    std::shared_ptr<engine::Material> bitten = toy::Paint({0.95f, 0.15f, 0.1f, 1}, "Bitten Cable");
    SocketLook() {
        // Member initialisers run before the constructor body, so sparkPaint already exists here.
        // Unlit with its own emission, it keeps its glow whatever the scene's lights do.
        sparkPaint->SetLit(false);
        sparkPaint->SetEmission({0.8f, 0.7f, 0.2f});
    }
};

// Expects a seat placed at kSeatHeight above the root: y is then negative and brings the face back
// down to the top of the block. The face is 0.06 thick, so the slots, raised by 0.03, are centred
// on its upper surface and stand 0.02 proud of it.
void Face(engine::GameObject& seat, const toy::ToyKit& toys, const SocketLook& look) {
    const float y = kBlockTop - power_parts::kSeatHeight;
    toy::Part(seat, "Face", look.face, toys.chrome, {0, y, 0});
    for (float x : {-0.22f, 0.22f}) toy::Part(seat, "Slot", look.slot, toys.slot, {x, y + 0.03f, 0});
}

// Builds the visible parts first and the generator last, because the generator is handed the
// handle, the charge light, the pool and the rope, which must exist by then.
void BuildHandGenerator(engine::GameObject& root, const toy::ToyKit& toys, const SocketLook& look) {
    engine::Scene& scene = root.GetScene();
    power_parts::AddSocketBody(root, {1.9f, kBlockTop, 1.9f}, {0, kBlockTop * 0.5f, 0});
    toy::Part(root, "Block", look.block, look.generatorPaint, {0, kBlockTop * 0.5f, 0});
    toy::Part(root, "Post", look.post, toys.dark, {2.0f, 0.8f, 0});

    // The crank: the wheel faces the camera side (-Z) and turns about its forward axis.
    engine::GameObject& crank = toy::Point(root, "Crank", {2.0f, 1.8f, -0.3f});
    // The layer and the touch box sit on the crank, while the turning parts hang under "Handle".
    // Rotating the handle therefore carries wheel, arm and knob round and leaves the touch box
    // still. The box is 2.4 wide against a wheel 2.0 across, a margin of 0.2 on each side for the
    // finger.
    crank.SetLayer(game_layers::kHandGenerator);
    auto& grip = crank.AddComponent<engine::BoxCollider>();
    grip.SetSize({2.4f, 2.4f, 1.2f});
    engine::GameObject& handle = toy::Point(crank, "Handle", {0, 0, 0});
    // A cylinder stands along Y; the quarter turn about X lays its axis along Z, so the wheel
    // shows its flat side. The knob is turned the same way.
    toy::Part(handle, "Wheel", look.wheel, look.generatorPaint, {0, 0, 0}, {90, 0, 0});
    toy::Part(handle, "Arm", look.arm, toys.dark, {0, 0.45f, -0.2f});
    toy::Part(handle, "Knob", look.knob, toys.red, {0, 0.85f, -0.45f}, {90, 0, 0});

    engine::GameObject& spark = toy::Part(root, "Charged", look.bolt, look.sparkPaint, {0, kBlockTop + 2.2f, 0});
    // Starts hidden; the generator receives it below as sparkParticle.
    spark.SetActive(false);

    engine::GameObject& from = toy::Point(root, "CableFrom", {2.0f, 0.3f, 0});
    // x = 0.95 is the side of the 1.9 wide block. The ends are 1.05 apart and the rope is 1.6
    // long, so it hangs with some slack.
    engine::GameObject& to = toy::Point(root, "CableTo", {0.95f, 0.3f, 0});
    engine::GameObject& cable = toy::Point(root, "Cable", from.GetTransform().LocalPosition());
    MyRope& rope = cable.AddComponent<MyRope>();
    rope.SetFirst(&from);
    rope.SetEnd(&to);
    rope.SetLength(1.6f);
    rope.SetMaterial(toys.dark);

    engine::GameObject& poolObject = scene.CreateObject("Sparks", &root);
    // The pool is typed on EnergyEffect, so the template it is given by name has to carry that
    // component; the spark factory below adds it.
    auto& pool = poolObject.AddComponent<QuillonUtilities::ObjectPool<EnergyEffect>>();
    pool.SetOriginal(kSparkTemplate);

    auto& generator = power_parts::AddSeat<HandGenerator>(root, {0, power_parts::kSeatHeight, 0});
    generator.handle = &handle;
    generator.sparkParticle = &spark;
    generator.pool = &pool;
    generator.SetRope(&rope);
    // The component lives on the seat, not on the root, and Face needs the seat's frame for its
    // heights.
    Face(generator.GetGameObject(), toys, look);
    // A single shadow centred between block and crank covers both: they span x from -0.95 to 3.0,
    // the shadow about -1.0 to 3.7.
    toys.Shadow(root, 3.5f, 1.9f, {1.0f, 0, 0});
}

// The real mouse's body, sitting still by the outlet: the socket drives it (it does not watch).
void BuildSocketMouse(engine::GameObject& mouse, const mouse_parts::MouseLook& look) {
    mouse.SetLayer(game_layers::kMouse);
    auto& box = mouse.AddComponent<engine::BoxCollider>();
    // 1.2 tall and centred at 0.6, so the box stands on the mouse's own origin instead of sinking
    // below it.
    box.SetSize({1.1f, 1.2f, 2.6f});
    box.SetCenter({0, 0.6f, 0});
    Mouse& real = mouse.AddComponent<Mouse>();
    real.anim = &mouse_parts::BuildBody(mouse, look);
    real.suprizeAnim = &mouse_parts::BuildSurpriseMark(mouse, look);
}

// The order matters: the mouse is dressed by BuildSocketMouse before the socket is wired, since
// the socket takes the animator from it.
void BuildMouseSocket(engine::GameObject& root, const toy::ToyKit& toys, const SocketLook& look, const mouse_parts::MouseLook& mouseLook) {
    power_parts::AddSocketBody(root, {1.9f, kBlockTop, 1.8f}, {0, kBlockTop * 0.5f, 0});
    // The wall plate has its own body. It begins at z = 0.825, inside the base, which ends at 0.9,
    // so there is no gap between the two.
    power_parts::AddSocketBody(root, {2.2f, 2.4f, 0.35f}, {0, 1.2f, 1.0f});
    toy::Part(root, "Base", look.block, toys.cream, {0, kBlockTop * 0.5f, 0});
    toy::Part(root, "Plate", look.plate, toys.cream, {0, 1.2f, 1.0f});
    engine::GameObject& mouse = toy::Point(root, "Mouse", kMouseAt);
    // The quarter turn lays the 2.6 long body along X. At the default spot it covers x from 1.9 to
    // 4.5, clear of the base, which ends at 0.95.
    mouse.GetTransform().SetLocalEulerAngles({0, -90, 0});
    BuildSocketMouse(mouse, mouseLook);
    auto& socket = power_parts::AddSeat<SocketByMouse>(root, {0, power_parts::kSeatHeight, 0});
    socket.mouseTransform = &mouse;
    // "Mouse" was an empty object until BuildSocketMouse ran, so an earlier lookup would find no
    // animator.
    socket.anim = mouse.GetComponent<engine::Animator>();
    socket.damageMat = look.bitten;
    Face(socket.GetGameObject(), toys, look);
    toys.Shadow(root, 2.2f, 2.2f, {0, 0, 0.2f});
}

}  // namespace

void RegisterSpecialSocketTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    // The factories run long after this function returns. Capturing the shared pointers by value
    // keeps the kit and the look alive as long as the catalog holds the factories.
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
    mouseSocket.params = {{"mouseAt", ParamType::Vector, stage_ranges::kPosition}};
    auto mouseLook = std::make_shared<const mouse_parts::MouseLook>();
    mouseSocket.factory = [toys, look, mouseLook](engine::GameObject& root) { BuildMouseSocket(root, *toys, *look, *mouseLook); };
    // Finds the mouse by the name BuildMouseSocket gave it, so the two strings must stay equal.
    // Only the position changes, the quarter turn stays, and a root without such a child is left
    // alone.
    mouseSocket.applyParams = [](engine::GameObject& root, const PlacementParams& p) {
        if (engine::GameObject* mouse = root.FindChild("Mouse")) mouse->GetTransform().SetLocalPosition(p.Vector("mouseAt", kMouseAt));
    };
    catalog.Register(std::move(mouseSocket));
}
