// The cannon (a barrel on a round base, firing along its +Z; its cable leaves from the back) and
// its bullet, an iron ball that flies straight and level.
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_shapes.h"
#include "game/hazards/cannon.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/template_list.h"

namespace {

// Used both to register the bullet and to tell the cannon which template to fire, so the two names
// cannot drift apart.
constexpr const char* kBulletTemplate = "CannonBall";
// The recoil pose writes the gun's whole position, so it needs the same height the builder used;
// otherwise the barrel would jump when the shot begins.
constexpr float kBarrelHeight = 0.9f;

struct CannonLook {
    std::shared_ptr<engine::Mesh> base = engine::shapes::Cylinder(1.0f, 0.5f, 28);
    std::shared_ptr<engine::Mesh> cheek = engine::shapes::RoundedBox({0.3f, 1.0f, 1.2f}, 0.1f, 2);
    std::shared_ptr<engine::Mesh> barrel = engine::shapes::Cylinder(0.42f, 2.2f, 24);
    std::shared_ptr<engine::Mesh> muzzle = engine::shapes::Cylinder(0.52f, 0.3f, 24);
    std::shared_ptr<engine::Mesh> ball = engine::shapes::Sphere(0.35f, 16, 12);
    std::shared_ptr<engine::Material> iron = toy::Paint({0.25f, 0.27f, 0.32f, 1}, "Cannon Iron");
    std::shared_ptr<engine::Material> wood = toy::Paint({0.75f, 0.48f, 0.25f, 1}, "Cannon Wood");
};

void BuildCannon(engine::GameObject& root, const toy::ToyKit& toys, const CannonLook& look) {
    Cannon& cannon = root.AddComponent<Cannon>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.SetSize({2.0f, 1.4f, 2.0f});
    solid.SetCenter({0, 0.7f, 0});
    toy::Part(root, "Base", look.base, look.wood, {0, 0.25f, 0});
    // The inner faces stand at x 0.4 on either side, so the cheeks just touch the barrel of radius
    // 0.42.
    for (float x : {-0.55f, 0.55f}) toy::Part(root, "Cheek", look.cheek, look.wood, {x, 0.9f, 0});
    // Barrel, muzzle and nozzle all hang from this point, so the recoil moves them as one while
    // the base and cheeks stay still.
    engine::GameObject& gun = toy::Point(root, "Gun", {0, kBarrelHeight, 0});
    toy::Part(gun, "Barrel", look.barrel, look.iron, {0, 0, 0.5f}, {90, 0, 0});
    toy::Part(gun, "Muzzle", look.muzzle, look.iron, {0, 0, 1.6f}, {90, 0, 0});
    // The muzzle ends at z 1.6 + 0.15 = 1.75, which leaves this point 0.25 in front of it.
    cannon.nozzle = &toy::Point(gun, "Nozzle", {0, 0, 2.0f});
    auto& anim = gun.AddComponent<engine::Animator>();
    // The recoil: the barrel kicks back and rolls forward again.
    anim.AddState({"Shot", 0.4f, false, [](engine::GameObject& o, float t, float) {
                       // The kick rises in a straight line over the first fifth of the shot and
                       // falls back over the rest. At t 0.1 it is 0.5 (z -0.225), at t 0.2 it is 1
                       // (z -0.45), at t 0.6 it is 0.5 again and at t 1 it is 0, so the gun ends
                       // where it began. The two halves meet at 1, so there is no jump between
                       // them.
                       const float kick = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
                       o.GetTransform().SetLocalPosition({0, kBarrelHeight, -0.45f * kick});
                   }});
    cannon.cannonAnimator = &anim;
    cannon.bulletPrefab = kBulletTemplate;
    engine::GameObject& from = toy::Point(root, "CablePoint", {0, 0.3f, -1.0f});
    engine::GameObject& cable = toy::Point(root, "Cable", from.GetTransform().LocalPosition());
    // The rope's near end is the point at the back of the base, not on the gun, so the recoil does
    // not tug the cable.
    cable.AddComponent<MyRope>().SetFirst(&from);
    toys.Shadow(root, 2.0f, 2.2f);
}

// The ball is a dynamic body with gravity switched off, which is what keeps its flight level.
void BuildBullet(engine::GameObject& root, const CannonLook& look) {
    root.SetTag(std::string(TagName::Bullet));
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    // Matches the ball mesh's radius, so a change to one needs the other.
    root.AddComponent<engine::SphereCollider>().SetRadius(0.35f);
    root.AddComponent<BaseBullet>();
    toy::Part(root, "Ball", look.ball, look.iron, {0, 0, 0});
}

}  // namespace

void RegisterCannonTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto look = std::make_shared<const CannonLook>();
    catalog.Register("Cannon", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildCannon(root, *toys, *look); });
    // The bullet is registered as a Part and not a Device, and it captures no toys because its
    // only paint comes from the look.
    catalog.Register(kBulletTemplate, StageTemplateKind::Part, [look](engine::GameObject& root) { BuildBullet(root, *look); });
}
