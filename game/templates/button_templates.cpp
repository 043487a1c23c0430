// The pressure button (a pad on the floor that powers the device bound to it while a moving object
// stands on it; its lamp turns from red to green) and the movie screen (a projector whose screen,
// hanging from its top edge, comes down from above the room while it has power).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/mechanisms/movie_screen_object.h"
#include "game/mechanisms/pressure_button.h"
#include "game/power/game_layers.h"
#include "game/power/my_rope.h"
#include "game/stage_model/off_view_part.h"
#include "game/templates/template_list.h"

namespace {

// Sizes the panel mesh and also sets how far the panel hangs below its bar, so both follow a
// change here.
constexpr float kScreenHeight = 10.0f;

struct ButtonLook {
    std::shared_ptr<engine::Mesh> pad = engine::shapes::Cylinder(1.3f, 0.2f, 32);
    std::shared_ptr<engine::Mesh> lamp = engine::shapes::Cylinder(0.9f, 0.08f, 32);
    std::shared_ptr<engine::Mesh> projector = engine::shapes::RoundedBox({1.6f, 1.0f, 1.4f}, 0.2f, 3);
    std::shared_ptr<engine::Mesh> lens = engine::shapes::Cylinder(0.3f, 0.3f, 16);
    std::shared_ptr<engine::Mesh> beam = engine::shapes::Cylinder(0.5f, 6.0f, 16);
    std::shared_ptr<engine::Mesh> panel = engine::shapes::Box({8.0f, kScreenHeight, 0.1f});
    std::shared_ptr<engine::Mesh> bar = engine::shapes::Cylinder(0.15f, 8.4f, 12);
    std::shared_ptr<engine::Material> red = toy::Paint({0.9f, 0.2f, 0.2f, 1}, "Button Red");
    std::shared_ptr<engine::Material> screenWhite = toy::Paint({0.97f, 0.97f, 1.0f, 1}, "Movie Screen");
    std::shared_ptr<engine::Material> light = toy::Paint({1.0f, 0.95f, 0.6f, 0.35f}, "Projector Light");
    // The members are already initialised when this body runs, so the light paint exists and can
    // be adjusted. Its alpha of 0.35 needs transparent blending to show through, and being unlit
    // keeps the beam from being shaded like a solid. It must happen here, because the builders
    // receive the look as const.
    ButtonLook() {
        light->SetBlend(engine::BlendMode::Transparent);
        light->SetLit(false);
    }
};

void BuildButton(engine::GameObject& root, const toy::ToyKit& toys, const ButtonLook& look) {
    PressureButton& button = root.AddComponent<PressureButton>();
    toy::Part(root, "Pad", look.pad, toys.dark, {0, 0.1f, 0});
    engine::GameObject& lamp = toy::Part(root, "Lamp", look.lamp, toys.white, {0, 0.22f, 0});
    auto* renderer = lamp.GetComponent<engine::Renderer>();
    // The lamp gets two material slots, white in slot 0 and red in slot 1, in place of the single
    // paint toy::Part gave it. This relies on toy::Part having added a renderer.
    renderer->SetSharedMaterials({toys.white, look.red});
    // The trigger sits on a child of its own, apart from the button component on the root. It
    // reaches from the floor up to y 1.2.
    engine::GameObject& area = toy::Point(root, "Area", {0, 0, 0});
    auto& trigger = area.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({2.2f, 1.2f, 2.2f});
    trigger.SetCenter({0, 0.6f, 0});
    auto& watch = area.AddComponent<PressureButtonTrigger>();
    watch.button = &button;
    watch.pressureRenderer = renderer;
    // Called last, once the button and the renderer are both set, to put the lamp in its unpressed
    // state from the start.
    watch.UpdateState(false);
    // At the pad's rim (radius 1.3) and level with its upper face at y 0.2.
    button.Anchor = &toy::Point(root, "Anchor", {1.3f, 0.2f, 0});
}

void BuildMovieScreen(engine::GameObject& root, const toy::ToyKit& toys, const ButtonLook& look) {
    MovieScreenObject& movie = root.AddComponent<MovieScreenObject>();
    root.SetLayer(game_layers::kTouchFeedback);
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.SetSize({1.6f, 1.0f, 1.4f});
    solid.SetCenter({0, 0.5f, 0});
    toy::Part(root, "Projector", look.projector, toys.dark, {0, 0.5f, 0});
    toy::Part(root, "Lens", look.lens, toys.glass, {0, 0.6f, 0.8f}, {90, 0, 0});
    // The beam is 6 long and tilted 70 degrees from upright towards +Z, so each end lies about
    // 1.03 up or down and 2.82 along from its centre. The near end comes to about y 0.57, z 0.88,
    // at the lens, and the far end to about y 2.63, z 6.52, at the screen. Moving the lens or the
    // screen means working out the centre and angle again.
    engine::GameObject& beam = toy::Part(root, "Light", look.beam, look.light, {0, 1.6f, 3.7f}, {70, 0, 0});
    movie.light = &beam;
    // The screen hangs 6 units behind the projector from its top edge; it starts raised.
    engine::GameObject& screen = toy::Point(root, "Screen", {0, MovieScreenObject::kUpY, 6.5f});
    toy::Part(screen, "Bar", look.bar, toys.dark, {0, 0, 0}, {0, 0, 90});
    // Lowered by half its height, 5, the panel has its top edge at the screen's origin. Moving
    // that one point brings the bar and panel down together.
    toy::Part(screen, "Panel", look.panel, look.screenWhite, {0, -kScreenHeight * 0.5f, 0});
    movie.screen = &screen;
    screen.AddComponent<OffViewPart>();  // rolled up above the view until it has power
    engine::GameObject& from = toy::Point(root, "CablePoint", {0, 0.3f, -0.8f});
    // The cable object starts at the same local position as its near end; both are direct children
    // of the root, so the numbers mean the same place.
    toy::Point(root, "Cable", from.GetTransform().LocalPosition()).AddComponent<MyRope>().SetFirst(&from);
    toys.Shadow(root, 1.6f, 1.4f);
}

}  // namespace

void RegisterButtonTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto look = std::make_shared<const ButtonLook>();
    // The button is registered as a HookUp and the screen as a Device, though both use the same
    // look.
    catalog.Register("PressureButton", StageTemplateKind::HookUp, [toys, look](engine::GameObject& root) { BuildButton(root, *toys, *look); });
    catalog.Register("MovieScreen", StageTemplateKind::Device, [toys, look](engine::GameObject& root) { BuildMovieScreen(root, *toys, *look); });
}
