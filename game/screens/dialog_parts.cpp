#include "game/screens/dialog_parts.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/screens/dialog_texts.h"

namespace dialog_parts {

using namespace ui_style;

QuillonUtilities::UGUIText& Label(UiBuilder& b, engine::GameObject& parent, const std::string& text, float size, const Color& color,
                                  engine::TextAnchor align, bool outline) {
    engine::GameObject& o = b.Fill("Label", parent);
    auto& t = o.AddComponent<engine::Text>();
    if (auto font = dialog_texts::Font()) t.SetFont(font);
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(align);
    t.SetWrap(false);
    t.SetRaycastTarget(false);
    if (outline) t.SetOutline(true, kInk, glm::vec2(std::max(2.0f, size / 14.0f)));
    return o.AddComponent<QuillonUtilities::UGUIText>();
}

ButtonParts Button(UiBuilder& b, const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   const Color& color, const std::string& caption, float captionSize) {
    ButtonParts parts;
    engine::GameObject& root = b.Element(name, parent, anchor, position, size);
    auto& lip = root.AddComponent<engine::Image>();
    lip.SetSprite(Sprites::Get().buttonLip);
    lip.SetType(engine::Image::Type::Sliced);
    lip.SetBorderScale(0.5f);
    lip.SetColor(LipOf(color));
    root.AddComponent<QuillonUtilities::UGUIImage>();
    engine::GameObject& face = b.Fill("Face", root);
    face.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 12});
    auto& faceImage = face.AddComponent<engine::Image>();
    faceImage.SetSprite(Sprites::Get().buttonFace);
    faceImage.SetType(engine::Image::Type::Sliced);
    faceImage.SetBorderScale(0.5f);
    faceImage.SetColor(color);
    faceImage.SetRaycastTarget(false);
    auto& surface = face.AddComponent<QuillonUtilities::UGUIImage>();
    parts.face = &face;
    parts.label = &Label(b, face, caption, captionSize);
    auto& button = root.AddComponent<QuillonUtilities::UGUIButton>();
    button.GetButton().SetTargetGraphic(&lip);
    button.useAnimation = true;
    button.surfaceImage = &surface;
    parts.button = &button;
    return parts;
}

}  // namespace dialog_parts
