// The plug: the physical parts the plugs and sockets rely on (power_parts), with a grip on top of
// its head. Every renderer under the body takes the device's colour.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "game/power/plug.h"
#include "game/power/power_parts.h"
#include "game/templates/template_list.h"

void RegisterPlugTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto grip = engine::shapes::RoundedBox({0.72f, 0.3f, 0.72f}, 0.12f, 3);
    catalog.Register("Plug", StageTemplateKind::Plug, [toys, grip](engine::GameObject& root) {
        Plug& plug = power_parts::BuildPlug(root);
        engine::GameObject* look = plug.BodyObject().FindChild("Look");
        if (!look) return;
        engine::GameObject& part = toy::Part(*look, "Grip", grip, toys->white, {0, 0.58f, 0});
        if (auto* changer = plug.ColorChanger()) changer->rends.emplace_back(part.GetComponent<engine::Renderer>());
    });
}
