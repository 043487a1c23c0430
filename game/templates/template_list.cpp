/*
 * Gathers the templates of this folder into one catalog and installs it in a scene. A single kit
 * of shared meshes and paints is passed to each registration function, whose factories keep it
 * alive. RegisterAllTemplates names the layers first, then puts the catalog's factories into the
 * scene; the effector template goes straight into the scene and is not part of the catalog.
 */
#include "game/templates/template_list.h"

#include "engine/core/scene.h"
#include "game/power/game_layers.h"

StageTemplateCatalog BuildTemplateCatalog() {
    TemplateKit kit{std::make_shared<const toy::ToyKit>()};
    StageTemplateCatalog catalog;
    RegisterPlugTemplates(catalog, kit);
    RegisterSocketTemplates(catalog, kit);
    RegisterDeviceTemplates(catalog, kit);
    RegisterRoomTemplates(catalog, kit);
    RegisterLightBulbTemplates(catalog, kit);
    RegisterAirDeviceTemplates(catalog, kit);
    RegisterFanTemplates(catalog, kit);
    RegisterLaserTemplates(catalog, kit);
    RegisterSpecialSocketTemplates(catalog, kit);
    RegisterMouseTemplates(catalog, kit);
    RegisterMechanismTemplates(catalog, kit);
    RegisterCannonTemplates(catalog, kit);
    RegisterVehicleTemplates(catalog, kit);
    RegisterPushTemplates(catalog, kit);
    RegisterArmTemplates(catalog, kit);
    RegisterButtonTemplates(catalog, kit);
    RegisterSkinTemplates(catalog, kit);
    RegisterPickupTemplates(catalog, kit);
    return catalog;
}

std::shared_ptr<const StageTemplateCatalog> RegisterAllTemplates(engine::Scene& scene) {
    game_layers::NameGameLayers(scene.Layers());
    // Const from here on: the caller gets the same catalog the scene was filled from and cannot
    // add to it afterwards.
    auto catalog = std::make_shared<const StageTemplateCatalog>(BuildTemplateCatalog());
    catalog->RegisterInto(scene);
    RegisterEffectorTemplate(scene);
    return catalog;
}
