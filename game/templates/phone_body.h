#pragma once
// Phone skins share the phone's screen, battery and charge states; each dresses its own case.
#include <functional>

#include "engine/core/template_registry.h"
#include "game/templates/template_list.h"

namespace engine {
class GameObject;
}
namespace QuillonUtilities {
class RendererColorChanger;
}

// Adds the case's parts under `visual`; renderers put in the changer take the phone's colour.
using PhoneCaseDresser = std::function<void(engine::GameObject& visual, QuillonUtilities::RendererColorChanger& changer)>;

// Makes factories of phone skin templates: an object with a PhoneSkin (its animator, colour changer
// and weight point) and the phone's body dressed by the given dresser (none: the phone's own case).
std::function<engine::TemplateFactory(PhoneCaseDresser)> PhoneSkinMaker(const TemplateKit& kit);
