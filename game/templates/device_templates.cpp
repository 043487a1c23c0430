// The devices of the first stages: a phone (its case in the device colour), a television, a
// toaster and a blender. Each stands on the floor at its root, is solid to a carried plug, and its
// cable leaves from a point near the floor. Their animator states ("Full" / "Empty", the toast,
// the blend) are pose functions over the template's own parts.
#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/devices/blender.h"
#include "game/devices/no_battery_phone.h"
#include "game/devices/television.h"
#include "game/devices/toaster.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/templates/phone_body.h"
#include "game/templates/puff_parts.h"
#include "game/templates/template_list.h"

namespace {

// One set is shared by the factories made from it. The pose functions hold it too, so its
// materials outlive the build and can be swapped in while a device runs.
struct DeviceParts {
    std::shared_ptr<engine::Mesh> phoneCase = engine::shapes::RoundedBox({2.4f, 0.45f, 4.2f}, 0.4f, 4);
    std::shared_ptr<engine::Mesh> phoneScreen = engine::shapes::RoundedBox({2.0f, 0.06f, 3.3f}, 0.02f, 1);
    std::shared_ptr<engine::Mesh> button = engine::shapes::Cylinder(0.22f, 0.06f, 20);
    std::shared_ptr<engine::Mesh> batteryShell = engine::shapes::RoundedBox({0.9f, 0.04f, 1.5f}, 0.02f, 1);
    std::shared_ptr<engine::Mesh> batteryTip = engine::shapes::Box({0.4f, 0.04f, 0.15f});
    std::shared_ptr<engine::Mesh> batteryCell = engine::shapes::Box({0.66f, 0.05f, 1.24f});
    std::shared_ptr<engine::Mesh> tvStand = engine::shapes::RoundedBox({2.2f, 0.3f, 1.2f}, 0.12f, 3);
    std::shared_ptr<engine::Mesh> tvNeck = engine::shapes::Box({0.4f, 0.8f, 0.3f});
    std::shared_ptr<engine::Mesh> tvFrame = engine::shapes::RoundedBox({5.0f, 3.2f, 0.6f}, 0.25f, 4);
    std::shared_ptr<engine::Mesh> tvScreen = engine::shapes::RoundedBox({4.4f, 2.6f, 0.06f}, 0.02f, 1);
    std::shared_ptr<engine::Mesh> sun = engine::shapes::Sphere(0.45f, 18, 12);
    std::shared_ptr<engine::Mesh> hill = engine::shapes::Sphere(1.4f, 20, 14);
    std::shared_ptr<engine::Mesh> led = engine::shapes::Sphere(0.14f, 14, 10);
    std::shared_ptr<engine::Mesh> toasterBody = engine::shapes::RoundedBox({2.8f, 2.0f, 1.7f}, 0.55f, 5);
    std::shared_ptr<engine::Mesh> toasterSlot = engine::shapes::Box({2.0f, 0.06f, 0.26f});
    std::shared_ptr<engine::Mesh> toast = engine::shapes::RoundedBox({1.7f, 1.3f, 0.2f}, 0.08f, 2);
    std::shared_ptr<engine::Mesh> lever = engine::shapes::RoundedBox({0.3f, 0.25f, 0.55f}, 0.08f, 2);
    std::shared_ptr<engine::Mesh> blenderBase = engine::shapes::Cylinder(0.95f, 1.1f, 28);
    std::shared_ptr<engine::Mesh> blenderJar = engine::shapes::Cylinder(0.75f, 2.2f, 28);
    std::shared_ptr<engine::Mesh> blenderLid = engine::shapes::Cylinder(0.82f, 0.25f, 28);
    std::shared_ptr<engine::Mesh> smoothie = engine::shapes::Cylinder(0.68f, 1.5f, 28);
    std::shared_ptr<engine::Mesh> fruit = engine::shapes::Sphere(0.32f, 16, 12);
    std::shared_ptr<engine::Material> empty = toy::Paint({0.95f, 0.28f, 0.25f, 1}, "Battery Empty");
    std::shared_ptr<engine::Material> full = toy::Paint({0.28f, 0.90f, 0.40f, 1}, "Battery Full");
    std::shared_ptr<engine::Material> screenOn = toy::Paint({0.55f, 0.85f, 1.00f, 1}, "Screen On");
    std::shared_ptr<engine::Material> sunPaint = toy::Paint({1.00f, 0.85f, 0.30f, 1}, "Picture Sun");
    std::shared_ptr<engine::Material> hillPaint = toy::Paint({0.45f, 0.80f, 0.40f, 1}, "Picture Hill");
    std::shared_ptr<engine::Material> silver = toy::Paint({0.80f, 0.83f, 0.88f, 1}, "Toaster Silver");
    std::shared_ptr<engine::Material> bread = toy::Paint({0.96f, 0.86f, 0.62f, 1}, "Bread");
    std::shared_ptr<engine::Material> toasted = toy::Paint({0.80f, 0.52f, 0.22f, 1}, "Toast");
    std::shared_ptr<engine::Material> strawberry = toy::Paint({0.95f, 0.30f, 0.40f, 1}, "Fruit Red");
    std::shared_ptr<engine::Material> banana = toy::Paint({1.00f, 0.88f, 0.35f, 1}, "Fruit Yellow");
    std::shared_ptr<engine::Material> kiwi = toy::Paint({0.50f, 0.82f, 0.35f, 1}, "Fruit Green");
    std::shared_ptr<engine::Material> shake = toy::Paint({0.98f, 0.58f, 0.66f, 1}, "Smoothie");
};

using PartsPtr = std::shared_ptr<const DeviceParts>;

// Devices are hard furniture: a carried plug knocks against them.
void Solid(engine::GameObject& root, glm::vec3 size, glm::vec3 centre) {
    // Callers pass half the height as the centre's y, so the box stands on the floor: the
    // television is 4.2 high and centred at 2.1.
    root.SetLayer(game_layers::kTouchFeedback);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
}

// The cable leaves the device at `from`; the device sets its far end and its length.
MyRope& AddCable(engine::GameObject& root, engine::GameObject& from) {
    // Copies a local position, so `from` has to be a direct child of the root, as it is in the
    // four builders below.
    engine::GameObject& cable = toy::Point(root, "Cable", from.GetTransform().LocalPosition());
    MyRope& rope = cable.AddComponent<MyRope>();
    rope.SetFirst(&from);
    return rope;
}

// A missing child is skipped, so a pose function can run on a device that lacks the part.
void Show(engine::GameObject& parent, const char* child, bool shown) {
    if (engine::GameObject* o = parent.FindChild(child)) o->SetActive(shown);
}

// Does nothing when the child or its renderer is missing. It compares material pointers first, so
// a pose function that runs again and again with the same result does not keep setting the
// material.
void Paint(engine::GameObject& parent, const char* child, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* o = parent.FindChild(child);
    engine::Renderer* r = o ? o->GetComponent<engine::Renderer>() : nullptr;
    if (r && r->SharedMaterial() != material) r->SetSharedMaterial(material);
}

// The phone's body: the case dressed by `dress` (its renderers in the changer take the phone's
// colour), the screen and the battery whose "Full" and "Empty" states show the charge.
void BuildPhoneVisual(engine::GameObject& visual, const toy::ToyKit& toys, const PartsPtr& parts, const PhoneCaseDresser& dress) {
    // The changer is added before the dresser runs, because the dresser fills its list of
    // renderers. The charge cell and the animator both belong to `visual`, which is where the pose
    // functions look for "Charge".
    auto& changer = visual.AddComponent<QuillonUtilities::RendererColorChanger>();
    dress(visual, changer);
    // The layers are stacked so that each shows above the one below: the case's top is at y 0.45,
    // the screen's at 0.49, the battery's at 0.52 and the charge's at 0.545.
    toy::Part(visual, "Screen", parts->phoneScreen, toys.screen, {0, 0.46f, 0.2f});
    toy::Part(visual, "Battery", parts->batteryShell, toys.white, {0, 0.5f, 0.2f});
    toy::Part(visual, "BatteryTip", parts->batteryTip, toys.white, {0, 0.5f, 1.02f});
    engine::GameObject& cell = toy::Part(visual, "Charge", parts->batteryCell, parts->empty, {0, 0.52f, 0.2f});
    // The same pose that fill gives for an amount of 0, so the phone looks drained before any
    // state has played.
    cell.GetTransform().SetLocalScale({1.0f, 1.0f, 0.15f});
    cell.GetTransform().SetLocalPosition({0, 0.52f, 0.2f - 0.62f * 0.85f});

    // "Full" fills the battery over its first 0.637 (the charge); "Empty" shows it drained.
    auto& anim = visual.AddComponent<engine::Animator>();
    // Shows an amount from 0 to 1 as the length of the cell. Scaling works about the centre, so
    // the cell is also moved back by the half-length it lost, which keeps its rear end at z -0.42.
    // For an amount of 0.5 the centre is 0.2 - 0.62 * 0.5 = -0.11 and the cell spans -0.42 to 0.2.
    // The 0.62 is half of the mesh's 1.24 and must follow it.
    const auto fill = [parts](engine::GameObject& o, float amount) {
        engine::GameObject* charge = o.FindChild("Charge");
        if (!charge) return;
        amount = std::clamp(amount, 0.0f, 1.0f);
        // At least 0.15 of the length is kept, so an empty battery still shows a sliver in the
        // empty colour.
        const float depth = std::max(0.15f, amount);
        charge->GetTransform().SetLocalScale({1.0f, 1.0f, depth});
        charge->GetTransform().SetLocalPosition({0, 0.52f, 0.2f - 0.62f * (1.0f - depth)});
        // The colour changes only at the very end of the fill; the threshold just under 1 allows
        // for rounding.
        Paint(o, "Charge", amount >= 0.999f ? parts->full : parts->empty);
    };
    // Dividing by the charge's share of the state stretches it to the full range: with 0.637, a t
    // of about 0.32 gives half a battery. Later times give more than 1, which fill clamps, so the
    // battery stays full for the rest of the state.
    anim.AddState({"Full", 1.0f, false, [fill](engine::GameObject& o, float t, float) { fill(o, t / NoBatteryPhone::startFullAnimationTime); }});
    anim.AddState({"Empty", 0.3f, false, [fill](engine::GameObject& o, float, float) { fill(o, 0.0f); }});
}

void DressDefaultCase(engine::GameObject& visual, QuillonUtilities::RendererColorChanger& changer, const toy::ToyKit& toys, const PartsPtr& parts) {
    engine::GameObject& phoneCase = toy::Part(visual, "Case", parts->phoneCase, toys.white, {0, 0.225f, 0});
    toy::Part(visual, "Button", parts->button, toys.white, {0, 0.46f, -1.72f});
    // Only the case joins the changer, so the button stays white whatever colour the phone takes.
    changer.rends.emplace_back(phoneCase.GetComponent<engine::Renderer>());
}

// Shared by the placed phone and the skins so that the cable's point is in the same spot on both.
// It lies just past the case's end at z -2.1.
constexpr glm::vec3 kPhoneWeight{0, 0.2f, -2.2f};

void BuildPhone(engine::GameObject& root, const toy::ToyKit& toys, const PartsPtr& parts) {
    root.AddComponent<NoBatteryPhone>();
    Solid(root, {2.4f, 0.45f, 4.2f}, {0, 0.225f, 0});
    // The visible parts and their animator live under this child, while the collider, weight and
    // cable stay on the root.
    engine::GameObject& visual = toy::Point(root, "Visual", {0, 0, 0});
    // Capturing by reference is fine here because BuildPhoneVisual calls the dresser before it
    // returns and does not keep it.
    BuildPhoneVisual(visual, toys, parts, [&](engine::GameObject& v, QuillonUtilities::RendererColorChanger& changer) {
        DressDefaultCase(v, changer, toys, parts);
    });
    engine::GameObject& weight = toy::Point(root, "Weight", kPhoneWeight);
    toys.Shadow(root, 2.4f, 4.2f);
    AddCable(root, weight);
}

void BuildTelevision(engine::GameObject& root, const toy::ToyKit& toys, const PartsPtr& parts) {
    root.AddComponent<Television>();
    Solid(root, {5.0f, 4.2f, 1.2f}, {0, 2.1f, 0});
    toy::Part(root, "Stand", parts->tvStand, toys.dark, {0, 0.15f, 0});
    toy::Part(root, "Neck", parts->tvNeck, toys.dark, {0, 0.6f, 0});
    // The screen, picture and indicator are children of the frame because the animator sits there
    // and finds them by name. Their positions are relative to the frame's centre at y 2.6, and a z
    // of -0.31 puts them on its -Z face.
    engine::GameObject& display = toy::Part(root, "Frame", parts->tvFrame, toys.dark, {0, 2.6f, 0});
    toy::Part(display, "Screen", parts->tvScreen, toys.screen, {0, 0.05f, -0.31f});
    // The picture shown while the television is on: a sun over a green hill, all of it inside the
    // screen (4.4 x 2.6 about the picture's centre), none of it over the frame.
    engine::GameObject& picture = toy::Point(display, "Picture", {0, 0.05f, -0.35f});
    toy::Part(picture, "Sun", parts->sun, parts->sunPaint, {1.1f, 0.55f, 0}, {0, 0, 0}, {1, 1, 0.2f});
    // Flattening the 1.4 sphere to 0.42 makes it 0.588 high from its centre. It then spans x -2.1
    // to 0.7 and y -1.24 to -0.06, inside the screen's 2.2 and 1.3 half-sizes; check this again
    // when moving or scaling it.
    toy::Part(picture, "Hill", parts->hill, parts->hillPaint, {-0.7f, -0.65f, 0}, {0, 0, 0}, {1.0f, 0.42f, 0.1f});
    picture.SetActive(false);
    toy::Part(display, "Indicator", parts->led, parts->empty, {2.0f, -1.45f, -0.31f});

    auto& anim = display.AddComponent<engine::Animator>();
    // Both states ignore the time and set the same three things outright, so either can follow the
    // other and leave nothing behind. A part changed in one has to be changed back in the other.
    anim.AddState({"Full", 0.3f, false, [parts](engine::GameObject& o, float, float) {
                       Paint(o, "Screen", parts->screenOn);
                       Paint(o, "Indicator", parts->full);
                       Show(o, "Picture", true);
                   }});
    // The dark screen paint is copied into the lambda because `toys` is only a reference during
    // the build, while the state lives on with the animator.
    anim.AddState({"Empty", 0.3f, false, [parts, dark = toys.screen](engine::GameObject& o, float, float) {
                       Paint(o, "Screen", dark);
                       Paint(o, "Indicator", parts->empty);
                       Show(o, "Picture", false);
                   }});

    toys.Shadow(root, 4.0f, 1.6f);
    // The cable leaves just outside the collider's back face at z 0.6, on the side away from the
    // screen.
    AddCable(root, toy::Point(root, "CablePoint", {0, 0.3f, 0.7f}));
}

void BuildToaster(engine::GameObject& root, const toy::ToyKit& toys, const PartsPtr& parts) {
    Toaster& toaster = root.AddComponent<Toaster>();
    Solid(root, {2.8f, 2.0f, 1.7f}, {0, 1.0f, 0});
    // Solid has to run first, since it adds the collider that is fetched here.
    toaster.col = root.GetComponent<engine::BoxCollider>();  // let go of once the toast starts
    toy::Part(root, "Body", parts->toasterBody, parts->silver, {0, 1.0f, 0});
    // The slots lie at the body's upper face, and their z of 0.3 either way matches the slices
    // that pass through them.
    toy::Part(root, "SlotFront", parts->toasterSlot, toys.slot, {0, 2.0f, -0.3f});
    toy::Part(root, "SlotBack", parts->toasterSlot, toys.slot, {0, 2.0f, 0.3f});

    // The toast: the lever goes down, then the slices pop up browned.
    engine::GameObject& works = toy::Point(root, "Works", {0, 0, 0});
    toy::Part(works, "Lever", parts->lever, toys.red, {1.55f, 1.6f, 0});
    toy::Part(works, "ToastFront", parts->toast, parts->bread, {0, 1.6f, -0.3f});
    toy::Part(works, "ToastBack", parts->toast, parts->bread, {0, 1.6f, 0.3f});
    toy::Part(works, "Indicator", parts->led, parts->empty, {1.0f, 0.5f, -0.86f});
    auto& anim = works.AddComponent<engine::Animator>();
    anim.AddState({"Toast", 1.0f, false, [parts](engine::GameObject& o, float t, float) {
                       // The lever goes down between t 0.1 and 0.25, stays there, and is released
                       // in a single step at 0.6. At t 0.175 `down` is 0.5, which puts the lever
                       // at y 1.15; at 0.25 it is 1, for y 0.7.
                       const float down = std::clamp((t - 0.1f) / 0.15f, 0.0f, 1.0f) * (t < 0.6f ? 1.0f : 0.0f);
                       // The slices start to rise where the lever lets go. At t 0.5 they are at y
                       // 1.6 - 0.8 = 0.8; from 0.6 they start again at 1.6 and reach 2.5 at 0.75,
                       // where the clamp holds them.
                       const float pop = std::clamp((t - 0.6f) / 0.15f, 0.0f, 1.0f);
                       if (engine::GameObject* lever = o.FindChild("Lever")) lever->GetTransform().SetLocalPosition({1.55f, 1.6f - 0.9f * down, 0});
                       for (const char* name : {"ToastFront", "ToastBack"}) {
                           engine::GameObject* slice = o.FindChild(name);
                           if (!slice) continue;
                           // Only the height is animated. Keeping x and z lets one formula serve
                           // both slices, and since y is worked out afresh from t, playing the
                           // state again does not build up an offset.
                           glm::vec3 p = slice->GetTransform().LocalPosition();
                           slice->GetTransform().SetLocalPosition({p.x, 1.6f - 0.8f * down + 0.9f * pop, p.z});
                           Paint(o, name, pop > 0.0f ? parts->toasted : parts->bread);
                       }
                       // The light turns at 0.6 exactly, while the slices brown as soon as they
                       // have begun to rise.
                       Paint(o, "Indicator", t >= 0.6f ? parts->full : parts->empty);
                   }});
    // The state has to be added before it can be played by name.
    anim.Play("Toast", Toaster::kRestPose);

    // A puff of steam from the slots once the toast is done.
    toaster.particle = &puff::Burst(root, "Steam", {0, 2.2f, 0}, {0.96f, 0.96f, 0.98f, 0.7f}, 18, 2.0f);
    // One point serves both as the toaster's weight and as the near end of the cable.
    engine::GameObject& weight = toy::Point(root, "Weight", {-1.2f, 0.3f, -0.6f});
    toaster.weight = &weight;
    toys.Shadow(root, 2.8f, 1.7f);
    AddCable(root, weight);
}

void BuildBlender(engine::GameObject& root, const toy::ToyKit& toys, const PartsPtr& parts) {
    Blender& blender = root.AddComponent<Blender>();
    Solid(root, {1.9f, 3.6f, 1.9f}, {0, 1.8f, 0});
    toy::Part(root, "Base", parts->blenderBase, toys.red, {0, 0.55f, 0});
    engine::GameObject& contents = toy::Point(root, "Contents", {0, 0, 0});
    toy::Part(contents, "Banana", parts->fruit, parts->banana, {-0.3f, 1.5f, 0.1f});
    toy::Part(contents, "Strawberry", parts->fruit, parts->strawberry, {0.3f, 1.55f, -0.15f});
    toy::Part(contents, "Kiwi", parts->fruit, parts->kiwi, {0.05f, 2.0f, 0.25f});
    // The drink fills the jar from y 1.2 to 2.7 with a radius of 0.68 against the jar's 0.75. It
    // starts hidden because the fruit is shown first.
    engine::GameObject& drink = toy::Part(contents, "Smoothie", parts->smoothie, parts->shake, {0, 1.95f, 0});
    drink.SetActive(false);
    toy::Part(contents, "Indicator", parts->led, parts->empty, {0, 0.6f, -0.95f});
    toy::Part(root, "Jar", parts->blenderJar, toys.glass, {0, 2.2f, 0});
    toy::Part(root, "Lid", parts->blenderLid, toys.dark, {0, 3.4f, 0});

    // The fruit whirls round the jar, and is a smoothie once the blend is over.
    auto& anim = contents.AddComponent<engine::Animator>();
    // Each pose is worked out from t alone, so the fruit positions set above last only until the
    // first one is applied.
    anim.AddState({"Blend", Blender::maxAnimTime, false, [parts](engine::GameObject& o, float t, float) {
                       const char* names[] = {"Banana", "Strawberry", "Kiwi"};
                       // Rounding may leave t a little short of 1, so the blend counts as finished
                       // slightly early.
                       const bool done = t >= 0.999f;
                       for (int i = 0; i < 3; ++i) {
                           engine::GameObject* f = o.FindChild(names[i]);
                           if (!f) continue;
                           // The three fruits are a third of a turn apart and make three turns
                           // over the state. At t 0 the banana is at angle 0, so (0.35, 1.5, 0),
                           // and the strawberry at 120 degrees, about (-0.18, 1.75, 0.30). A
                           // circle of 0.35 plus the fruit's 0.32 radius gives 0.67, which stays
                           // inside the jar.
                           const float angle = 6.2832f * (static_cast<float>(i) / 3.0f + 3.0f * t);
                           f->GetTransform().SetLocalPosition({0.35f * std::cos(angle), 1.5f + 0.25f * static_cast<float>(i), 0.35f * std::sin(angle)});
                           // Set in both directions, together with the smoothie below, so that a
                           // blend played from the start brings the fruit back.
                           f->SetActive(!done);
                       }
                       Show(o, "Smoothie", done);
                       Paint(o, "Indicator", done ? parts->full : parts->empty);
                   }});
    anim.Play("Blend", Blender::kRestPose);

    // Juice splashing up out of the jar while it blends.
    blender.particle = &puff::Spray(root, "Splash", {0, 3.5f, 0}, {0.98f, 0.58f, 0.66f, 0.9f});
    engine::GameObject& weight = toy::Point(root, "Weight", {0, 0.3f, -0.9f});
    // The blender is given the same point the cable starts from.
    blender.weight = &weight;
    toys.Shadow(root, 1.9f, 1.9f);
    AddCable(root, weight);
}

}  // namespace

void RegisterDeviceTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto parts = std::make_shared<const DeviceParts>();
    // Only the inner lambda outlives this function, so it copies the shared pointers and the
    // builder's address. A new device needs a builder with this same signature and one more line
    // below.
    const auto add = [&](const char* name, void (*build)(engine::GameObject&, const toy::ToyKit&, const PartsPtr&)) {
        catalog.Register(name, StageTemplateKind::Device, [toys, parts, build](engine::GameObject& root) { build(root, *toys, parts); });
    };
    add("Phone", BuildPhone);
    add("Television", BuildTelevision);
    add("Toaster", BuildToaster);
    add("Blender", BuildBlender);
}

// Works in two steps: this call makes one set of parts, and the function it returns turns each
// case dresser into a template factory. The skins from one maker share that set, which is separate
// from the one the registered devices use.
std::function<engine::TemplateFactory(PhoneCaseDresser)> PhoneSkinMaker(const TemplateKit& kit) {
    auto parts = std::make_shared<const DeviceParts>();
    auto toys = kit.toys;
    return [parts, toys](PhoneCaseDresser dress) -> engine::TemplateFactory {
        // The dresser is moved into the factory and only called there, so one factory can build
        // many skins.
        return [parts, toys, dress = std::move(dress)](engine::GameObject& root) {
            PhoneSkin& skin = root.AddComponent<PhoneSkin>();
            // An empty dresser means the plain case, the same one the placed phone wears.
            if (dress) {
                BuildPhoneVisual(root, *toys, parts, dress);
            } else {
                BuildPhoneVisual(root, *toys, parts, [&](engine::GameObject& v, QuillonUtilities::RendererColorChanger& changer) {
                    DressDefaultCase(v, changer, *toys, parts);
                });
            }
            // Fetched only now because BuildPhoneVisual adds both components. It builds straight
            // onto the root here, with no "Visual" child between, so that is where they are found.
            skin.Anim = root.GetComponent<engine::Animator>();
            skin.ColorChanger = root.GetComponent<QuillonUtilities::RendererColorChanger>();
            // The same offset as the phone's own weight, since a skin's root takes the place of
            // the phone's visual at the origin.
            skin.WeightPos = &toy::Point(root, "WeightPos", kPhoneWeight);
        };
    };
}
