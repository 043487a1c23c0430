// The arm machine (a base whose claw reaches out along its +Z on a stretching arm; the claw's
// catch area is a trigger) and the turntable (a powered disc whose top sways what stands on it).
#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/hazards/arm_machine.h"
#include "game/mechanisms/rotate_base_object.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/templates/template_list.h"

namespace {

constexpr float kArmReach = 8.0f;   // the claw's travel at full stretch (normalised time 1)
constexpr float kArmHeight = 1.0f;

// One set serves both the arm machine and the turntable; the factories share ownership of it.
struct ArmLook {
    std::shared_ptr<engine::Mesh> base = engine::shapes::RoundedBox({1.8f, 1.6f, 1.8f}, 0.25f, 3);
    std::shared_ptr<engine::Mesh> rod = engine::shapes::Box({0.3f, 0.3f, 1.0f});
    std::shared_ptr<engine::Mesh> holder = engine::shapes::RoundedBox({1.0f, 0.5f, 0.5f}, 0.12f, 2);
    std::shared_ptr<engine::Mesh> claw = engine::shapes::RoundedBox({0.18f, 0.4f, 1.2f}, 0.08f, 2);
    std::shared_ptr<engine::Mesh> disc = engine::shapes::Cylinder(2.2f, 0.3f, 40);
    std::shared_ptr<engine::Mesh> top = engine::shapes::Cylinder(2.0f, 0.12f, 40);
    std::shared_ptr<engine::Mesh> stripe = engine::shapes::Box({0.3f, 0.04f, 3.6f});
    std::shared_ptr<engine::Mesh> box = engine::shapes::RoundedBox({1.0f, 0.8f, 0.8f}, 0.15f, 3);
    std::shared_ptr<engine::Material> armPaint = toy::Paint({0.95f, 0.55f, 0.2f, 1}, "Arm Orange");
    std::shared_ptr<engine::Material> tablePaint = toy::Paint({0.55f, 0.8f, 0.6f, 1}, "Turntable Green");
};

// Builds the parts and hands the machine what it drives: the two claw points, the animator and the
// colour changer. The solid box covers only the base, so the rod and claw reach out beyond it.
void BuildArm(engine::GameObject& root, const toy::ToyKit& toys, const ArmLook& look) {
    ArmMachine& machine = root.AddComponent<ArmMachine>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.SetSize({1.8f, 1.6f, 1.8f});
    solid.SetCenter({0, 0.8f, 0});
    engine::GameObject& body = toy::Part(root, "Body", look.base, toys.white, {0, 0.8f, 0});
    engine::GameObject& rod = toy::Part(root, "Rod", look.rod, toys.steel, {0, kArmHeight, 0.9f});
    engine::GameObject& holder = toy::Point(root, "Holder", {0, kArmHeight, 1.2f});
    // The holder has its own kinematic body because the pose function moves it, not forces. It
    // also carries the catch trigger along as the arm stretches.
    holder.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& catchArea = holder.AddComponent<engine::BoxCollider>();
    catchArea.SetTrigger(true);
    catchArea.SetSize({1.6f, 1.6f, 1.6f});
    // The trigger runs from z 0.1 to 1.7 ahead of the holder, which takes in the fingers at z 0.2
    // to 1.4.
    catchArea.SetCenter({0, 0, 0.9f});
    holder.AddComponent<ArmClaw>();
    toy::Part(holder, "Grip", look.holder, look.armPaint, {0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        // Each claw is an empty point with its finger pushed forward by half the finger's length,
        // 0.6. Turning the point therefore swings the finger about its near end and not about its
        // middle. Index 0 is the claw at negative x.
        engine::GameObject& claw = toy::Point(holder, i == 0 ? "ClawLeft" : "ClawRight", {i == 0 ? -0.4f : 0.4f, 0, 0.2f});
        toy::Part(claw, "Finger", look.claw, look.armPaint, {0, 0, 0.6f});
        machine.arms[static_cast<std::size_t>(i)] = &claw;
    }
    // The stretch: the claw holder slides out along +Z and the rod grows behind it.
    auto& anim = root.AddComponent<engine::Animator>();
    // The rod mesh is 1 long, so its Z scale is its length. At t 0 the holder is at z 1.2 and the
    // rod spans 0.6 to 1.2. At t 0.5 out is 4: the holder is at 5.2, and the rod, centred at 2.9
    // and 4.6 long, spans 0.6 to 5.2. The rod's back end stays put and its front end meets the
    // holder, so the three formulas must change together.
    anim.AddState({"Start", 1.0f, false, [](engine::GameObject& o, float t, float) {
                       const float out = kArmReach * std::clamp(t, 0.0f, 1.0f);
                       // Parts are looked up by name under the animated object, so renaming
                       // "Holder" or "Rod" in the builder would stop them moving without any
                       // error.
                       if (engine::GameObject* h = o.FindChild("Holder")) h->GetTransform().SetLocalPosition({0, kArmHeight, 1.2f + out});
                       if (engine::GameObject* r = o.FindChild("Rod")) {
                           r->GetTransform().SetLocalPosition({0, kArmHeight, 0.9f + 0.5f * out});
                           r->GetTransform().SetLocalScale({1, 1, std::max(0.6f, out + 0.6f)});
                       }
                   }});
    anim.SetSpeed(0.0f);  // posed by the machine's normalised time only
    machine.anim = &anim;
    (void)rod;
    auto& changer = root.AddComponent<QuillonUtilities::RendererColorChanger>();
    // Only the base's renderer is listed, so the claws and grip are not part of the colour change.
    changer.rends.emplace_back(body.GetComponent<engine::Renderer>());
    machine.colorChanger = &changer;
    toy::Cable(root, {0, 0.3f, -1.0f});
    toys.Shadow(root, 1.8f, 1.8f);
}

// What should move with the table hangs under "Model", which the component is given. The disc and
// the control box hang from the root and so stay still when the model turns.
void BuildTurntable(engine::GameObject& root, const toy::ToyKit& toys, const ArmLook& look) {
    RotateBaseObject& table = root.AddComponent<RotateBaseObject>();
    toy::Part(root, "Disc", look.disc, toys.dark, {0, 0.15f, 0});
    engine::GameObject& model = toy::Point(root, "Model", {0, 0.3f, 0});
    // A kinematic body of its own lets the model and its trigger be moved by code apart from the
    // root.
    model.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& area = model.AddComponent<engine::CylinderCollider>();
    area.SetTrigger(true);
    area.SetRadius(1.9f);
    area.SetHeight(1.0f);
    // The trigger starts at the model's origin and is 1.0 high, so it covers y 0.3 to 1.3 above
    // the root. Its radius of 1.9 stops just short of the top's edge at 2.0.
    area.SetCenter({0, 0.5f, 0});
    model.AddComponent<RotateBaseTrigger>();
    // The model's origin is on the disc's upper face (0.15 + 0.15 = 0.3), so raising the top by
    // half its 0.12 thickness rests it there. The stripe reaches y 0.15 and shows 0.03 above the
    // top.
    toy::Part(model, "Top", look.top, look.tablePaint, {0, 0.06f, 0});
    toy::Part(model, "Stripe", look.stripe, toys.white, {0, 0.13f, 0});
    table.model = &model;
    engine::GameObject& control = toy::Part(root, "Control", look.box, toys.dark, {2.6f, 0.4f, 0});
    (void)control;
    toy::Cable(root, {2.6f, 0.3f, -0.5f});
    toys.Shadow(root, 4.4f, 4.4f);
}

}  // namespace

void RegisterArmTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    // The captured pointers keep the meshes and paints alive for as long as the factories exist.
    auto look = std::make_shared<const ArmLook>();
    catalog.Register("ArmMachine", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildArm(root, *toys, *look); });
    catalog.Register("Turntable", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildTurntable(root, *toys, *look); });
}
