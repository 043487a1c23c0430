#pragma once
// The designer's object templates, registered by name. Each file of this folder registers its own
// templates through one function listed here; BuildTemplateCatalog calls every one of them.
// A new file adds its function to this list and to BuildTemplateCatalog (template_list.cpp).
//
//   void RegisterFanTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
//       catalog.Register("Fan", StageTemplateKind::Device, [toys = kit.toys](engine::GameObject& root) { ... });
//   }
#include <memory>

#include "game/stage/stage_template_catalog.h"
#include "game/templates/toy_parts.h"

namespace engine {
class Scene;
}

// What the factories share: one set of meshes and materials for the run.
struct TemplateKit {
    std::shared_ptr<const toy::ToyKit> toys;
};

void RegisterPlugTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);    // plug_template.cpp
void RegisterSocketTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);  // socket_templates.cpp
void RegisterDeviceTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);  // device_templates.cpp
void RegisterRoomTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);    // room_templates.cpp
void RegisterLightBulbTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);      // light_bulb_template.cpp
void RegisterAirDeviceTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);      // air_device_templates.cpp
void RegisterFanTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);            // fan_templates.cpp
void RegisterLaserTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);          // laser_templates.cpp
void RegisterSpecialSocketTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);  // special_socket_templates.cpp
void RegisterMouseTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);          // mouse_templates.cpp
void RegisterMechanismTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);      // mechanism_templates.cpp
void RegisterCannonTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);         // cannon_templates.cpp
void RegisterVehicleTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);        // vehicle_templates.cpp
void RegisterPushTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);           // push_templates.cpp
void RegisterArmTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);            // arm_templates.cpp
void RegisterButtonTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);         // button_templates.cpp
void RegisterSkinTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);           // skin_templates.cpp
void RegisterPickupTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit);         // pickup_templates.cpp
// The scene template of MyEffector and its dark overlay (not a stage template).
void RegisterEffectorTemplate(engine::Scene& scene);  // effector_template.cpp

// Every template of this folder.
StageTemplateCatalog BuildTemplateCatalog();
// Names the game's layers in the scene and registers every template's factory in it; returns the
// catalog (stage files are checked against it).
std::shared_ptr<const StageTemplateCatalog> RegisterAllTemplates(engine::Scene& scene);
