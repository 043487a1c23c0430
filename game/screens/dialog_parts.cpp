/*
 * Builds dialog labels and buttons through a temporary UiBuilder that shares the caller's scene
 * but carries the dialog font.
 */
#include "game/screens/dialog_parts.h"

#include "game/screens/dialog_texts.h"

namespace dialog_parts {

using namespace ui_style;

QuillonUtilities::UGUIText& Label(UiBuilder& b, engine::GameObject& parent, const std::string& text, float size, const Color& color,
                                  engine::TextAnchor align, bool outline) {
    // Only the scene is taken from `b`; the font it was made with plays no part.
    return UiBuilder(b.Scene(), dialog_texts::Font()).Label(parent, text, size, color, align, outline);
}

ButtonParts Button(UiBuilder& b, const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   const Color& color, const std::string& caption, float captionSize) {
    ButtonParts parts = UiBuilder(b.Scene(), dialog_texts::Font()).Button(name, parent, anchor, position, size, color);
    // The temporary builder is already gone; the label is reached through the returned parts.
    parts.label->SetText(caption);
    parts.label->SetFontSize(captionSize);
    return parts;
}

}  // namespace dialog_parts
