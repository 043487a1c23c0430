// Things that shove and pull: the pusher (a base whose hand punches out along its local -X by
// one block's width), the magnet block (a heavy crate that slides only while shoved; it counts as
// a moving object, so no plug goes into a socket it covers) and the magnet that pulls it (it pulls
// along its +Z).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/hazards/pusher.h"
#include "game/mechanisms/magnet_block.h"
#include "game/mechanisms/maget.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/puff_parts.h"
#include "game/templates/template_list.h"

namespace {

// The crate's width is also the rod's length and the blockSize given to the pusher, so changing it
// alters the push and the crate together.
constexpr float kBlockSize = 2.4f;
// Shared by the arm, the fist's collider and the glove, which keeps the rod in line with the hand.
constexpr float kHandHeight = 0.9f;

struct PushLook {
    std::shared_ptr<engine::Mesh> base = engine::shapes::RoundedBox({1.4f, 1.6f, 1.6f}, 0.2f, 3);
    std::shared_ptr<engine::Mesh> arm = engine::shapes::Box({kBlockSize, 0.35f, 0.35f});
    std::shared_ptr<engine::Mesh> hand = engine::shapes::RoundedBox({0.5f, 1.1f, 1.3f}, 0.2f, 3);
    std::shared_ptr<engine::Mesh> crate = engine::shapes::RoundedBox({kBlockSize, kBlockSize * 0.8f, kBlockSize}, 0.2f, 3);
    // Wider than the crate by 0.05, so it stands 0.025 proud on each side and is not lost in the
    // crate's surface.
    std::shared_ptr<engine::Mesh> band = engine::shapes::Box({kBlockSize + 0.05f, 0.3f, kBlockSize + 0.05f});
    std::shared_ptr<engine::Mesh> horseshoe = engine::shapes::RoundedBox({0.5f, 1.2f, 0.6f}, 0.15f, 2);
    std::shared_ptr<engine::Mesh> yoke = engine::shapes::RoundedBox({1.6f, 0.5f, 0.6f}, 0.15f, 2);
    std::shared_ptr<engine::Mesh> tip = engine::shapes::Box({0.52f, 0.3f, 0.62f});
    std::shared_ptr<engine::Material> metal = toy::Paint({0.55f, 0.58f, 0.66f, 1}, "Block Metal");
    std::shared_ptr<engine::Material> magnetRed = toy::Paint({0.92f, 0.22f, 0.2f, 1}, "Magnet Red");
    std::shared_ptr<engine::Material> glove = toy::Paint({0.98f, 0.78f, 0.3f, 1}, "Pusher Glove");
};

void BuildPusher(engine::GameObject& root, const toy::ToyKit& toys, const PushLook& look) {
    Pusher& pusher = root.AddComponent<Pusher>();
    root.SetLayer(game_layers::kTouchFeedback);
    root.AddComponent<engine::RigidBody>().SetUseGravity(false);
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.SetSize({1.4f, 1.6f, 1.6f});
    solid.SetCenter({0, 0.8f, 0});
    // The reference is kept because the colour changer further down needs this part's renderer.
    engine::GameObject& base = toy::Part(root, "Base", look.base, toys.white, {0, 0.8f, 0});
    // The arm grows from the base towards -X; at rest it is folded away.
    engine::GameObject& arm = toy::Point(root, "Arm", {-0.7f, kHandHeight, 0});
    // The rod is shifted by half its length, so its near end lies at the arm's origin. Scaling the
    // arm in x then stretches it out of the base: at scale 1 it runs from x = -0.7 to -3.1, at 0.5
    // only to -1.9.
    toy::Part(arm, "Rod", look.arm, toys.steel, {-kBlockSize * 0.5f, 0, 0});
    // Close to zero but not zero: the rod is too short to see, while the transform can still be
    // inverted.
    arm.GetTransform().SetLocalScale({0.001f, 1, 1});
    // A sibling of the arm and not its child, so stretching the arm does not distort the glove.
    // The origin stays on the floor, and the fist and glove are raised by their own offsets.
    engine::GameObject& hand = toy::Point(root, "Hand", {-0.7f, 0, 0});
    hand.SetLayer(game_layers::kMovementObj);
    // A kinematic body is moved by code and shoves dynamic bodies without being pushed back by
    // them.
    hand.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& fist = hand.AddComponent<engine::BoxCollider>();
    fist.SetSize({0.5f, 1.1f, 1.3f});
    // Half the fist's width to the side, so at rest it spans x from -1.2 to -0.7 and touches the
    // base's face without entering it.
    fist.SetCenter({-0.25f, kHandHeight, 0});
    toy::Part(hand, "Glove", look.hand, look.glove, {-0.25f, kHandHeight, 0});
    pusher.handTransform = &hand;
    pusher.exHandTransform = &arm;
    pusher.blockSize = kBlockSize;
    auto& changer = root.AddComponent<QuillonUtilities::RendererColorChanger>();
    // Only the base is listed, so the glove and the rod keep their own paint when the device's
    // colour changes.
    changer.rends.emplace_back(base.GetComponent<engine::Renderer>());
    pusher.colorChanger = &changer;
    toy::Cable(root, {0.7f, 0.3f, 0});
    toys.Shadow(root, 1.4f, 1.6f);
}

void BuildMagnetBlock(engine::GameObject& root, const toy::ToyKit& toys, const PushLook& look) {
    root.SetLayer(game_layers::kMagnetBlock);
    root.SetTag(std::string(TagName::MovementObj));
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetUseGravity(false);
    body.SetMass(4.0f);
    // Drag brings the crate to rest once nothing shoves it; otherwise it would glide on, as no
    // gravity presses it to the floor.
    body.SetDrag(3.0f);
    // Leaves movement in x and z only, so the crate can neither tip over nor leave its height.
    body.SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
    const float h = kBlockSize * 0.8f;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({kBlockSize, h, kBlockSize});
    // h is 1.92, so the centre lies at 0.98 and the box runs from 0.02 to 1.94. The gap of 0.02
    // keeps it from scraping on the floor.
    box.SetCenter({0, h * 0.5f + 0.02f, 0});
    root.AddComponent<MagnetBlock>();
    toy::Part(root, "Crate", look.crate, look.metal, {0, h * 0.5f + 0.02f, 0});
    toy::Part(root, "Band", look.band, look.magnetRed, {0, h * 0.75f, 0});
    // What a plug's footprint meets (it looks on the default layer): a moving object stands here.
    engine::GameObject& cover = toy::Point(root, "Cover", {0, 0, 0});
    // The tag is set again here because the cover is an object of its own; it is given no layer,
    // unlike the root.
    cover.SetTag(std::string(TagName::MovementObj));
    auto& area = cover.AddComponent<engine::BoxCollider>();
    // 0.1 smaller than the crate in each direction, so it stays inside the crate's own box and
    // something standing flush against the side does not overlap it.
    area.SetSize({kBlockSize - 0.1f, h - 0.1f, kBlockSize - 0.1f});
    area.SetCenter({0, h * 0.5f, 0});
    toys.Shadow(root, kBlockSize, kBlockSize);
}

void BuildMagnet(engine::GameObject& root, const toy::ToyKit& toys, const PushLook& look) {
    // Same shape and sizes as the coin magnet, but with a single solid box: there is no trigger in
    // front and no body.
    Maget& magnet = root.AddComponent<Maget>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.SetSize({1.6f, 1.4f, 0.8f});
    solid.SetCenter({0, 0.7f, 0});
    toy::Part(root, "Yoke", look.yoke, look.magnetRed, {0, 0.25f, -0.3f});
    for (float x : {-0.55f, 0.55f}) {
        toy::Part(root, "Leg", look.horseshoe, look.magnetRed, {x, 0.85f, 0});
        toy::Part(root, "Tip", look.tip, toys.steel, {x, 1.35f, 0.0f});
    }
    // Sits in front of the legs on the +Z side, where the pull goes. It waits to be played, so the
    // component is given a pointer to it.
    magnet.particle = &puff::Glow(root, "Field", {0, 0.9f, 0.8f}, {0.6f, 0.8f, 1.0f, 0.8f});
    toy::Cable(root, {0, 0.3f, -0.7f});
    toys.Shadow(root, 1.6f, 1.0f);
}

}  // namespace

void RegisterPushTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    // The three factories share this look by shared pointer, so the crates and magnets placed in a
    // stage reuse the same meshes and paints.
    auto look = std::make_shared<const PushLook>();
    catalog.Register("Pusher", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildPusher(root, *toys, *look); });
    catalog.Register("MagnetBlock", StageTemplateKind::Other, [toys, look](engine::GameObject& root) { BuildMagnetBlock(root, *toys, *look); });
    catalog.Register("Magnet", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildMagnet(root, *toys, *look); });
}
