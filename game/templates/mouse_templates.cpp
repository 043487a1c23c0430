// The mice and their food: the watching mouse (it sits and looks along its +Z), the walking mouse
// (its body patrols between "startPoint" and "endPoint", local to the placement) and a cheese.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_shapes.h"
#include "game/hazards/mouse.h"
#include "game/hazards/walk_mouse.h"
#include "game/power/game_layers.h"
#include "game/stage/stage_ranges.h"
#include "game/templates/mouse_parts.h"
#include "game/templates/puff_parts.h"
#include "game/templates/template_list.h"

namespace {

// These serve twice: the factory puts the patrol points here, and applyParams falls back to them
// when a placement gives no position.
constexpr glm::vec3 kPatrolStart{0, 0, 4};
constexpr glm::vec3 kPatrolEnd{0, 0, -4};

// One set is shared by the cheeses. A cylinder with only three sides comes out as a triangular
// prism, which makes the wedge.
struct FoodLook {
    std::shared_ptr<engine::Mesh> wedge = engine::shapes::Cylinder(0.9f, 0.7f, 3);
    std::shared_ptr<engine::Mesh> hole = engine::shapes::Sphere(0.14f, 8, 6);
    std::shared_ptr<engine::Material> cheese = toy::Paint({1.0f, 0.82f, 0.25f, 1}, "Cheese");
    std::shared_ptr<engine::Material> rind = toy::Paint({0.88f, 0.62f, 0.12f, 1}, "Cheese Rind");
};

// What every mouse carries besides its body: the mark, the cone, the bite and the crumbs.
void Equip(Mouse& mouse, engine::GameObject& eye, const mouse_parts::MouseLook& look) {
    engine::Scene& scene = mouse.GetScene();
    // The eye is the object that carries the body. It is the root for the sitting mouse and the
    // walker for the walking one, while the Mouse component itself stays on the root in both
    // cases.
    mouse.anim = &mouse_parts::BuildBody(eye, look);
    mouse.suprizeAnim = &mouse_parts::BuildSurpriseMark(eye, look);
    mouse.fieldOfViewSprite = &mouse_parts::BuildViewCone(eye, look);
    engine::ParticleSystem& bite = puff::Burst(eye, "Bite", {0, 0.6f, 1.3f}, {1.0f, 0.9f, 0.3f, 1}, 14, 3.0f);
    // The effect component goes on the particle system's own object, beside the system it belongs
    // with.
    mouse.biteEffect = &bite.GetGameObject().AddComponent<BaseEffect>();
    mouse.eatEff = &puff::Burst(eye, "Crumbs", {0, 0.5f, 1.2f}, {1.0f, 0.82f, 0.25f, 1}, 12, 2.0f);
    // The mask holds walls as well as food, so a query made with it can meet either.
    mouse.foodLayer = scene.Layers().Mask({"Food", "Wall"});
}

engine::BoxCollider& Hitbox(engine::GameObject& eye) {
    eye.SetLayer(game_layers::kMouse);
    auto& box = eye.AddComponent<engine::BoxCollider>();
    // 1.2 high and centred at 0.6, so the box stands exactly on the floor. It reaches 1.3 ahead
    // and behind.
    box.SetSize({1.1f, 1.2f, 2.6f});
    box.SetCenter({0, 0.6f, 0});
    return box;
}

// The component is added first because Equip fills in its fields. A sitting mouse needs no
// separate moving object, so box, body and cone hang on the root.
void BuildMouse(engine::GameObject& root, const mouse_parts::MouseLook& look) {
    Mouse& mouse = root.AddComponent<Mouse>();
    Hitbox(root);
    Equip(mouse, root, look);
}

void BuildWalkMouse(engine::GameObject& root, const mouse_parts::MouseLook& look) {
    WalkMouse& mouse = root.AddComponent<WalkMouse>();
    // The walker is a child so that it can move while the root stays at the placement. The box,
    // the body and the view cone are built on it and travel with it.
    engine::GameObject& walker = toy::Point(root, "Walker", {0, 0, 0});
    Hitbox(walker);
    walker.AddComponent<MouseHitbox>();
    Equip(mouse, walker, look);
    // The patrol points are children of the root and not of the walker; otherwise they would move
    // along with the mouse that walks towards them.
    mouse.startPoint = &toy::Point(root, "StartPoint", kPatrolStart);
    mouse.endPoint = &toy::Point(root, "EndPoint", kPatrolEnd);
}

void BuildCheese(engine::GameObject& root, const FoodLook& look) {
    root.AddComponent<StageObject>();
    root.SetLayer(game_layers::kFood);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({1.5f, 0.7f, 1.5f});
    box.SetCenter({0, 0.35f, 0});
    toy::Part(root, "Wedge", look.wedge, look.cheese, {0, 0.35f, 0});
    // The spheres are flattened to 0.3 of their height, so a radius of 0.14 becomes 0.042. Centred
    // at 0.72 over a wedge whose top is at 0.7, they show as low rounded spots.
    for (glm::vec3 at : {glm::vec3(0.2f, 0.72f, 0.1f), glm::vec3(-0.25f, 0.72f, -0.2f)}) toy::Part(root, "Hole", look.hole, look.rind, at, {0, 0, 0}, {1, 0.3f, 1});
}

}  // namespace

void RegisterMouseTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    // Built once per registration and captured by shared pointer, so the mice share their meshes
    // and the look lives as long as a factory holds it.
    auto look = std::make_shared<const mouse_parts::MouseLook>();
    auto food = std::make_shared<const FoodLook>();
    StageTemplate mouse;
    mouse.name = "Mouse";
    mouse.kind = StageTemplateKind::Other;
    mouse.params = {{"moveSpeed", ParamType::Number, stage_ranges::kSpeed}};
    mouse.factory = [look, toys](engine::GameObject& root) {
        BuildMouse(root, *look);
        toys->Shadow(root, 1.1f, 2.4f);
    };
    mouse.applyParams = [](engine::GameObject& root, const PlacementParams& p) {
        // The present speed is passed as the fallback, so a placement without the parameter leaves
        // the component's value alone.
        if (Mouse* m = root.GetComponent<Mouse>()) m->moveSpeed = p.Number("moveSpeed", m->moveSpeed);
    };
    catalog.Register(std::move(mouse));

    StageTemplate walker;
    walker.name = "WalkMouse";
    walker.kind = StageTemplateKind::Other;
    // These names must match the strings that applyParams reads below.
    walker.params = {{"startPoint", ParamType::Vector, stage_ranges::kPosition},
                     {"endPoint", ParamType::Vector, stage_ranges::kPosition},
                     {"speed", ParamType::Number, stage_ranges::kSpeed}};
    walker.factory = [look](engine::GameObject& root) { BuildWalkMouse(root, *look); };
    walker.applyParams = [](engine::GameObject& root, const PlacementParams& p) {
        WalkMouse* m = root.GetComponent<WalkMouse>();
        if (!m) return;
        // The fallback is the constant and not the point's present position, so applying
        // parameters without "startPoint" puts it back at (0, 0, 4). Speed differs: without its
        // parameter it keeps the value it has.
        if (engine::GameObject* s = m->startPoint.Get()) s->GetTransform().SetLocalPosition(p.Vector("startPoint", kPatrolStart));
        if (engine::GameObject* e = m->endPoint.Get()) e->GetTransform().SetLocalPosition(p.Vector("endPoint", kPatrolEnd));
        m->speed = p.Number("speed", m->speed);
    };
    catalog.Register(std::move(walker));

    catalog.Register("Cheese", StageTemplateKind::Other, [food, toys](engine::GameObject& root) {
        BuildCheese(root, *food);
        toys->Shadow(root, 1.5f, 1.5f);
    });
}
