#pragma once
// The second kit's parts in the game's look: a face button (a face on a darker lip that sinks and
// comes back when pressed) of any ButtonParts kind, a notification mark (a red badge with "!"),
// and the shine stripe of an appeal button. Each face button also carries an engine button, so
// scripts press it by its path and the state report lists it.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "game/screens/appeal_button.h"
#include "game/screens/notiifcation_mark.h"
#include "game/screens/ui_style.h"

namespace kit_style {

struct FaceParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* face = nullptr;
    QuillonUtilities::UGUIText* label = nullptr;
};

// The lip and face of a button on `parent`; the button component is added by FaceButton.
FaceParts FaceAndLip(ui_style::UiBuilder& b, const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, const engine::Color& color);
void WireFace(Cordane::ButtonParts& button, const FaceParts& parts);

template <class B = Cordane::ButtonParts>
B& FaceButton(ui_style::UiBuilder& b, const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
              glm::vec2 size, const engine::Color& color, FaceParts* out = nullptr) {
    FaceParts parts = FaceAndLip(b, name, parent, anchor, position, size, color);
    parts.root->AddComponent<engine::Button>();
    B& button = parts.root->AddComponent<B>();
    WireFace(button, parts);
    if (out) *out = parts;
    return button;
}

// A masked shine across an appeal button's face.
Cordane::KagayakiEffect& Shine(ui_style::UiBuilder& b, engine::GameObject& face);

// A mark at the top right corner of `parent`, hidden until its owner shows it.
Cordane::NotiifcationMark& Mark(ui_style::UiBuilder& b, engine::GameObject& parent, float size = 56, glm::vec2 inset = {-10, -10});

}  // namespace kit_style
