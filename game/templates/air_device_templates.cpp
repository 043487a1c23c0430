// The dryer (a hand-held hair dryer lying on the floor, its nozzle along +Z) and the ventilation
// fan (a box fan in a frame). Each has a propeller that spins while powered and a cloud of smoke
// at "smokeAt" (local to the device): the dryer blows it away, the fan sucks it in.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_shapes.h"
#include "game/devices/dryer.h"
#include "game/devices/rotate_transform.h"
#include "game/devices/ventilation_fan.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/templates/puff_parts.h"
#include "game/templates/template_list.h"

namespace {

// Each smoke position is used twice: the builder puts the cloud there, and applyParams passes it
// as the fallback for "smokeAt". Keeping one constant per device makes the two agree.
constexpr glm::vec3 kDryerSmoke{0, 1.0f, 5.0f};
constexpr glm::vec3 kVentSmoke{0, 1.5f, 4.5f};
constexpr int kPuffs = 3;

// Made once per registration and shared by the dryer and fan factories, so each placed device
// reuses these meshes and paints. Changing a material here at run time would show on all of them.
struct AirParts {
    std::shared_ptr<engine::Mesh> dryerBody = engine::shapes::Capsule(0.8f, 3.4f, 24, 8);
    std::shared_ptr<engine::Mesh> dryerHandle = engine::shapes::RoundedBox({0.7f, 1.6f, 0.8f}, 0.3f, 3);
    std::shared_ptr<engine::Mesh> nozzle = engine::shapes::Cylinder(0.55f, 0.5f, 20);
    std::shared_ptr<engine::Mesh> blade = engine::shapes::RoundedBox({0.25f, 1.1f, 0.06f}, 0.05f, 2);
    std::shared_ptr<engine::Mesh> hub = engine::shapes::Sphere(0.22f, 12, 8);
    std::shared_ptr<engine::Mesh> ventFrame = engine::shapes::RoundedBox({3.0f, 3.0f, 0.8f}, 0.3f, 4);
    std::shared_ptr<engine::Mesh> ventGrille = engine::shapes::Cylinder(1.25f, 0.1f, 32);
    std::shared_ptr<engine::Material> dryerPaint = toy::Paint({0.98f, 0.55f, 0.70f, 1}, "Dryer Pink");
    std::shared_ptr<engine::Material> ventPaint = toy::Paint({0.70f, 0.86f, 0.92f, 1}, "Vent Blue");
};

// Builds the hub and four blades under one point and puts the spinning component on that point, so
// the whole set turns together. The caller stores the returned component in its device, which is
// how the device reaches the spin.
RotateTransform& Propeller(engine::GameObject& parent, glm::vec3 at, float size, const toy::ToyKit& toys, const AirParts& parts) {
    engine::GameObject& prop = toy::Point(parent, "Propeller", at);
    toy::Part(prop, "Hub", parts.hub, toys.dark, {0, 0, 0});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& b = toy::Part(prop, "Blade", parts.blade, toys.white, {0, 0, 0}, {0, 0, 90.0f * static_cast<float>(i)}, glm::vec3(size));
        // The blade is turned first and its offset is then rotated the same way, so it points
        // outwards from the hub. The mesh is 1.1 long, so 0.55 * size puts its inner end on the
        // axis. With size 0.6 the distance is 0.33: blade 0 sits at (0, 0.33, 0) and blade 1,
        // turned 90 degrees about Z, at (-0.33, 0, 0).
        b.GetTransform().SetLocalPosition(b.GetTransform().LocalRotation() * glm::vec3(0, 0.55f * size, 0));
    }
    auto& spin = prop.AddComponent<RotateTransform>();
    spin.speed = 720.0f;
    return spin;
}

// Hangs the puffs under one "Smoke" point and lists them in the device's smokeParticles. Because
// the puffs are children with fixed offsets, moving the point later moves the whole cloud.
engine::GameObject& AddSmoke(AirDevice& device, glm::vec3 centre) {
    engine::GameObject& cloud = toy::Point(device.GetGameObject(), "Smoke", centre);
    // The array is sized by kPuffs, so a fourth offset needs that constant raised too; a larger
    // constant alone would add a puff at the centre.
    const glm::vec3 offsets[kPuffs] = {{-0.9f, 0, 0}, {0.8f, 0.2f, 0.4f}, {0, 0.4f, -0.6f}};
    for (const glm::vec3& o : offsets) device.smokeParticles.emplace_back(&puff::Smoke(cloud, "Puff", o));
    return cloud;
}

// Finds the cloud by the name AddSmoke gave it, so the two strings must stay the same. A root
// without that child is left as it is.
void MoveSmoke(engine::GameObject& root, const PlacementParams& params, glm::vec3 fallback) {
    if (engine::GameObject* cloud = root.FindChild("Smoke")) cloud->GetTransform().SetLocalPosition(params.Vector("smokeAt", fallback));
}

void BuildDryer(engine::GameObject& root, const toy::ToyKit& toys, const AirParts& parts) {
    Dryer& dryer = root.AddComponent<Dryer>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& box = root.AddComponent<engine::BoxCollider>();
    // Centred at half its height, the box stands on the floor, from y 0 to 1.8.
    box.SetSize({1.8f, 1.8f, 3.6f});
    box.SetCenter({0, 0.9f, 0});
    toy::Part(root, "Body", parts.dryerBody, parts.dryerPaint, {0, 0.85f, 0}, {90, 0, 0});
    toy::Part(root, "Handle", parts.dryerHandle, parts.dryerPaint, {0, 0.45f, -0.6f}, {-20, 0, 0});
    // Cylinders stand upright along Y, and the 90 degree turn about X lays this one along Z. It is
    // 0.5 long, so it ends at z 2.05, just behind the propeller at 2.1.
    toy::Part(root, "Nozzle", parts.nozzle, toys.dark, {0, 0.85f, 1.8f}, {90, 0, 0});
    dryer.propeller = &Propeller(root, {0, 0.85f, 2.1f}, 0.6f, toys, parts);
    // The sparks and the bang go off where the wet socket is, under the smoke.
    engine::GameObject& cloud = AddSmoke(dryer, kDryerSmoke);
    // Both bursts are children of the cloud, so "smokeAt" moves them as well. With the default
    // position they sit at y 1.0 - 0.5 = 0.5 above the device's root.
    dryer.thunderParticle = &puff::Burst(cloud, "Thunder", {0, -0.5f, 0}, {0.55f, 0.85f, 1.0f, 1}, 24, 4.0f);
    dryer.explosionParticle = &puff::Burst(cloud, "Explosion", {0, -0.5f, 0}, {1.0f, 0.6f, 0.2f, 1}, 40, 7.0f);
    toys.Shadow(root, 1.8f, 3.6f);
    toy::Cable(root, {0, 0.3f, -1.5f});
}

void BuildVentilationFan(engine::GameObject& root, const toy::ToyKit& toys, const AirParts& parts) {
    VentilationFan& fan = root.AddComponent<VentilationFan>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({3.0f, 3.0f, 0.8f});
    box.SetCenter({0, 1.5f, 0});
    toy::Part(root, "Frame", parts.ventFrame, parts.ventPaint, {0, 1.5f, 0});
    toy::Part(root, "Grille", parts.ventGrille, toys.dark, {0, 1.5f, 0.35f}, {90, 0, 0});
    // At full size the blades reach 1.1 from the hub, inside the grille's 1.25 radius, and they
    // turn just in front of its face at z 0.4.
    fan.propeller = &Propeller(root, {0, 1.5f, 0.45f}, 1.0f, toys, parts);
    AddSmoke(fan, kVentSmoke);
    toys.Shadow(root, 3.0f, 0.8f);
    toy::Cable(root, {1.2f, 0.3f, -0.4f});
}

}  // namespace

void RegisterAirDeviceTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    // The factories are kept by the catalog and run after this function has returned, so they
    // capture the shared pointers by value and not the kit reference.
    auto toys = kit.toys;
    auto parts = std::make_shared<const AirParts>();
    StageTemplate dryer;
    dryer.name = "Dryer";
    dryer.kind = StageTemplateKind::Device;
    // The key must match the one MoveSmoke reads.
    dryer.params = {{"smokeAt", ParamType::Vector, stage_ranges::kPosition}};
    dryer.factory = [toys, parts](engine::GameObject& root) { BuildDryer(root, *toys, *parts); };
    // This needs a root the factory has already built, since the cloud it moves is made there.
    dryer.applyParams = [](engine::GameObject& root, const PlacementParams& p) { MoveSmoke(root, p, kDryerSmoke); };
    catalog.Register(std::move(dryer));

    StageTemplate vent;
    vent.name = "VentilationFan";
    vent.kind = StageTemplateKind::Device;
    vent.params = {{"smokeAt", ParamType::Vector, stage_ranges::kPosition}};
    vent.factory = [toys, parts](engine::GameObject& root) { BuildVentilationFan(root, *toys, *parts); };
    vent.applyParams = [](engine::GameObject& root, const PlacementParams& p) { MoveSmoke(root, p, kVentSmoke); };
    catalog.Register(std::move(vent));
}
