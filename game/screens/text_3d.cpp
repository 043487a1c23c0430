/*
 * Puts one text interface over the engine's world text for labels in the 3D scene. Setters reach
 * the component through GetWorldText, which finds or adds it on first use. The plain form passes
 * the anchor on directly, while the rich form keeps an alignment code and translates it to an
 * anchor.
 */
#include "game/screens/text_3d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/screens/ugui_text.h"

namespace QuillonUtilities {

// The pointer is kept and never reset, so the world text must stay on the object as long as this
// part is used.
engine::WorldText& AbstractText3D::GetWorldText() {
    if (!text) {
        text = GetGameObject().GetComponent<engine::WorldText>();
        if (!text) text = &GetGameObject().AddComponent<engine::WorldText>();
    }
    return *text;
}

engine::Color AbstractText3D::GetColor() const { return const_cast<AbstractText3D*>(this)->GetWorldText().Color(); }

void AbstractText3D::SetColor(const engine::Color& color) {
    if (GetWorldText().Color() != color) GetWorldText().SetColor(color);
}

void AbstractText3D::SetText(const std::string& value) {
    if (GetWorldText().GetText() != value) GetWorldText().SetText(value);
}

void AbstractText3D::SetFontSize(float size) {
    if (GetWorldText().FontSize() != size) GetWorldText().SetFontSize(size);
}

void Text3D::SetAlignment(int alignment) {
    // Only 0 to 8 name an anchor; anything else leaves the text as it was.
    if (alignment < 0 || alignment > 8) return;
    GetWorldText().SetAlignment(static_cast<engine::TextAnchor>(alignment));
}

void Text3D::SetFont(std::shared_ptr<engine::Font> font) {
    if (GetWorldText().GetFont() != font) GetWorldText().SetFont(std::move(font));
}

// A code with no anchor reads as 0, upper left.
int RichText3D::Alignment() { return std::max(UGUIRichText::AnchorOfCode(alignmentCode_), 0); }

void RichText3D::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > 8) return;
    SetAlignmentCode(UGUIRichText::kAlignmentCodes[alignment]);
}

void RichText3D::SetAlignmentCode(int code) {
    if (code == alignmentCode_) return;
    alignmentCode_ = code;
    // A code with no anchor is still stored, but the drawn alignment stays as it was.
    if (const int anchor = UGUIRichText::AnchorOfCode(code); anchor >= 0) GetWorldText().SetAlignment(static_cast<engine::TextAnchor>(anchor));
}

}  // namespace QuillonUtilities
