#pragma once
// Labels and buttons of the framework's dialogs, in the game's look (ui_style) and in the dialogs'
// own font (dialog_texts::Font): a dialog may be built before the scene's translator exists.
#include <string>

#include <glm/vec2.hpp>

#include "game/screens/ui_style.h"

namespace dialog_parts {

QuillonUtilities::UGUIText& Label(ui_style::UiBuilder& b, engine::GameObject& parent, const std::string& text, float size,
                                  const ui_style::Color& color = ui_style::kPaper,
                                  engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool outline = true);
// As UiBuilder::Button, with its caption set.
ui_style::ButtonParts Button(ui_style::UiBuilder& b, const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, const ui_style::Color& color, const std::string& caption, float captionSize);

}  // namespace dialog_parts
