// Pickups: the stage coin (a gold coin turning on its edge above the floor), the coin magnet (a
// gold horseshoe that pulls along its +Z), and the two treasure boxes (a chest whose lid swings
// open; the skin box is purple and glows round the skin it reveals).
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_shapes.h"
#include "game/devices/rotate_transform.h"
#include "game/pickups/magnet_coin_getter.h"
#include "game/pickups/skin_treasure_box.h"
#include "game/pickups/stage_object_coin.h"
#include "game/pickups/treasure_box.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/puff_parts.h"
#include "game/templates/template_list.h"

namespace {

// Height of the coin's centre, used for both the trigger and the model so that they stay together.
// With a radius of 0.6 the lower edge hangs 0.3 above the floor.
constexpr float kCoinHeight = 0.9f;
constexpr float kCoinRadius = 0.6f;
// The meshes, the collider, the hinge and the shadow are all worked out from these sizes, so a
// chest is resized here and not in the build code.
constexpr float kChestWidth = 2.0f, kChestDepth = 1.4f, kChestHeight = 1.1f, kLidHeight = 0.5f;
constexpr float kLidOpenDegrees = -105.0f;
constexpr float kLidOpenSeconds = 0.35f;

// Holds the meshes and paints that the pickups share; the default member values build the whole
// set when one is created.
struct PickupLook {
    std::shared_ptr<engine::Mesh> coinFace = engine::shapes::Cylinder(kCoinRadius, 0.16f, 28);
    // Five sides stand in for the star. It is 0.2 thick against the face's 0.16, so it stands out
    // by 0.02 on both sides of the coin.
    std::shared_ptr<engine::Mesh> coinStar = engine::shapes::Cylinder(kCoinRadius * 0.55f, 0.2f, 5);
    std::shared_ptr<engine::Mesh> horseshoe = engine::shapes::RoundedBox({0.5f, 1.2f, 0.6f}, 0.15f, 2);
    std::shared_ptr<engine::Mesh> yoke = engine::shapes::RoundedBox({1.6f, 0.5f, 0.6f}, 0.15f, 2);
    // Slightly larger than the leg it caps, 0.52 by 0.62 against 0.5 by 0.6, so the two surfaces
    // do not coincide and flicker.
    std::shared_ptr<engine::Mesh> tip = engine::shapes::Box({0.52f, 0.3f, 0.62f});
    std::shared_ptr<engine::Mesh> chest = engine::shapes::RoundedBox({kChestWidth, kChestHeight, kChestDepth}, 0.12f, 3);
    std::shared_ptr<engine::Mesh> lid = engine::shapes::RoundedBox({kChestWidth, kLidHeight, kChestDepth}, 0.18f, 3);
    // The extra 0.04 lets the band stand 0.02 proud of the chest on each side.
    std::shared_ptr<engine::Mesh> band = engine::shapes::Box({0.22f, kChestHeight + 0.04f, kChestDepth + 0.04f});
    std::shared_ptr<engine::Mesh> lidBand = engine::shapes::Box({0.22f, kLidHeight + 0.04f, kChestDepth + 0.04f});
    std::shared_ptr<engine::Mesh> lock = engine::shapes::RoundedBox({0.36f, 0.42f, 0.14f}, 0.06f, 2);
    std::shared_ptr<engine::Material> gold = toy::Paint({1.0f, 0.78f, 0.18f, 1}, "Coin Gold");
    std::shared_ptr<engine::Material> paleGold = toy::Paint({1.0f, 0.9f, 0.5f, 1}, "Coin Star");
    std::shared_ptr<engine::Material> wood = toy::Paint({0.62f, 0.36f, 0.18f, 1}, "Chest Wood");
    std::shared_ptr<engine::Material> skinChest = toy::Paint({0.55f, 0.3f, 0.85f, 1}, "Skin Chest");
};

void BuildCoin(engine::GameObject& root, const toy::ToyKit& toys, const PickupLook& look) {
    root.SetTag(std::string(TagName::Coin));
    auto& body = root.AddComponent<engine::RigidBody>();
    // While kinematic, the coin is not moved by forces. The constraints below matter if the body
    // is made dynamic: it can then slide across the floor plane but not sink, rise or tip over.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    body.SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    // The radius is 0.8, a margin of 0.2 round the visible coin, so it can be picked up without
    // touching the face exactly.
    trigger.SetRadius(kCoinRadius + 0.2f);
    trigger.SetCenter({0, kCoinHeight, 0});
    trigger.SetTrigger(true);
    StageObjectCoin& coin = root.AddComponent<StageObjectCoin>();
    // The face turns about the vertical, so it catches the light from every side.
    engine::GameObject& model = toy::Point(root, "Model", {0, kCoinHeight, 0});
    // The spin sits on the model child, so the root, with its body and trigger, does not turn.
    auto& spin = model.AddComponent<RotateTransform>();
    spin.angle = {0, 1, 0};
    spin.speed = 120.0f;
    // A quarter turn about X stands the flat disc on its edge.
    toy::Part(model, "Face", look.coinFace, look.gold, {0, 0, 0}, {90, 0, 0});
    toy::Part(model, "Star", look.coinStar, look.paleGold, {0, 0, 0}, {90, 0, 0});
    coin.model = &model;
    toys.Shadow(root, 1.0f, 0.5f);
}

void BuildCoinMagnet(engine::GameObject& root, const toy::ToyKit& toys, const PickupLook& look) {
    MagnetCoinGetter& magnet = root.AddComponent<MagnetCoinGetter>();
    root.SetLayer(game_layers::kTouchFeedback);
    // The body makes the catcher's trigger meet the coins it pulls in, dynamic or not.
    root.AddComponent<engine::RigidBody>().SetKinematic(true);
    // Two boxes share the root. This one is the solid magnet, from -0.4 to 0.4 in z; the catcher
    // is a trigger in front of it, from 0.3 to 1.3, and the small overlap leaves no gap between
    // them.
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.SetSize({1.6f, 1.4f, 0.8f});
    solid.SetCenter({0, 0.7f, 0});
    auto& catcher = root.AddComponent<engine::BoxCollider>();
    catcher.SetSize({2.0f, 2.0f, 1.0f});
    catcher.SetCenter({0, 0.9f, 0.8f});
    catcher.SetTrigger(true);
    toy::Part(root, "Yoke", look.yoke, look.gold, {0, 0.25f, -0.3f});
    for (float x : {-0.55f, 0.55f}) {
        toy::Part(root, "Leg", look.horseshoe, look.gold, {x, 0.85f, 0});
        toy::Part(root, "Tip", look.tip, toys.steel, {x, 1.35f, 0.0f});
    }
    // Placed at the catcher's centre, so the glow marks the place where coins are caught. Glow
    // does not start by itself, so the component has to play it.
    magnet.particle = &puff::Glow(root, "Field", {0, 0.9f, 0.8f}, {1.0f, 0.9f, 0.4f, 0.8f});
    toy::Cable(root, {0, 0.3f, -0.7f});
    toys.Shadow(root, 1.6f, 1.0f);
}

// The chest: a body, and a lid hinged at its back edge that the animator's "Open" swings up.
engine::GameObject& BuildChest(engine::GameObject& root, const toy::ToyKit& toys, const PickupLook& look, const std::shared_ptr<engine::Material>& paint,
                               TreasureBox& box) {
    root.SetLayer(game_layers::kTouchFeedback);
    auto& solid = root.AddComponent<engine::BoxCollider>();
    // Covers the closed chest, 1.6 high from the floor. It belongs to the root, so it does not
    // follow the lid when that turns.
    solid.SetSize({kChestWidth, kChestHeight + kLidHeight, kChestDepth});
    solid.SetCenter({0, (kChestHeight + kLidHeight) * 0.5f, 0});
    toy::Part(root, "Chest", look.chest, paint, {0, kChestHeight * 0.5f, 0});
    for (float x : {-0.6f, 0.6f}) toy::Part(root, "Band", look.band, look.gold, {x, kChestHeight * 0.5f, 0});
    // The lock sits on the -Z face, which makes that side the front and puts the hinge at the
    // back.
    toy::Part(root, "Lock", look.lock, look.gold, {0, kChestHeight - 0.1f, -kChestDepth * 0.5f - 0.05f});
    // The hinge is an empty point on the top back edge, at (0, 1.1, 0.7). Rotating it turns
    // whatever hangs on it about that edge instead of about the lid's middle.
    engine::GameObject& hinge = toy::Point(root, "Lid", {0, kChestHeight, kChestDepth * 0.5f});
    // Shifted forward by half the depth, so with the hinge at rest the lid spans z from -0.7 to
    // 0.7, right over the chest.
    toy::Part(hinge, "LidTop", look.lid, paint, {0, kLidHeight * 0.5f, -kChestDepth * 0.5f});
    for (float x : {-0.6f, 0.6f}) toy::Part(hinge, "LidBand", look.lidBand, look.gold, {x, kLidHeight * 0.5f, -kChestDepth * 0.5f});
    // The animator is on the hinge itself, so the object its states receive is the one to rotate
    // and no lookup by name is needed.
    auto& animator = hinge.AddComponent<engine::Animator>();
    animator.AddState({"Closed", 1.0f, false, [](engine::GameObject& lid, float, float) { lid.GetTransform().SetLocalEulerAngles({0, 0, 0}); }});
    animator.AddState({"Open", kLidOpenSeconds, false, [](engine::GameObject& lid, float t, float) {
                           // Eases out, quick at first and slow at the end: t = 0.5 gives 1 - 0.25
                           // = 0.75, and t = 1 gives 1.
                           const float eased = 1.0f - (1.0f - t) * (1.0f - t);
                           lid.GetTransform().SetLocalEulerAngles({kLidOpenDegrees * eased, 0, 0});
                       }});
    box.boxAnimator = &animator;
    toy::Cable(root, {0, 0.3f, kChestDepth * 0.5f});
    toys.Shadow(root, kChestWidth, kChestDepth);
    return hinge;
}

void BuildTreasureBox(engine::GameObject& root, const toy::ToyKit& toys, const PickupLook& look) {
    // The component must exist before BuildChest runs, because that stores the animator in it.
    TreasureBox& box = root.AddComponent<TreasureBox>();
    BuildChest(root, toys, look, look.wood, box);
}

void BuildSkinTreasureBox(engine::GameObject& root, const toy::ToyKit& toys, const PickupLook& look) {
    SkinTreasureBox& box = root.AddComponent<SkinTreasureBox>();
    // The skin box goes in as a TreasureBox, so both kinds get the same chest and animator and
    // differ only in paint and glow.
    BuildChest(root, toys, look, look.skinChest, box);
    // Tied to the reveal height, so the glow moves along if that constant is changed.
    box.particle = &puff::Glow(root, "SkinGlow", {0, SkinTreasureBox::kRevealHeight * 0.8f, 0}, {1.0f, 0.95f, 0.6f, 0.9f});
}

}  // namespace

void RegisterPickupTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    // One look serves the four templates. The factories hold it by shared pointer, so it outlives
    // this function.
    auto look = std::make_shared<const PickupLook>();
    catalog.Register("Coin", StageTemplateKind::Other, [toys, look](engine::GameObject& root) { BuildCoin(root, *toys, *look); });
    catalog.Register("CoinMagnet", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildCoinMagnet(root, *toys, *look); });
    catalog.Register("TreasureBox", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildTreasureBox(root, *toys, *look); });
    catalog.Register("SkinTreasureBox", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildSkinTreasureBox(root, *toys, *look); });
}
