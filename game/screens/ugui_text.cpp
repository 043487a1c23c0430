/*
 * Puts one text interface over the engine's screen text. Setters compare with the current value
 * first and write only a change, reaching the component through GetEngineText, which finds or adds
 * it on first use. The rich form differs in alignment: it stores a code and derives the anchor
 * from it.
 */
#include "game/screens/ugui_text.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace QuillonUtilities {

engine::Text& AbstractUGUIText::GetEngineText() {
    if (!text) {
        text = GetGameObject().GetComponent<engine::Text>();
        if (!text) text = &GetGameObject().AddComponent<engine::Text>();
    }
    return *text;
}

// The const is cast away because even a read may have to find or add the component.
engine::Color AbstractUGUIText::GetColor() const { return const_cast<AbstractUGUIText*>(this)->GetEngineText().GetColor(); }

void AbstractUGUIText::SetColor(const engine::Color& color) {
    if (GetEngineText().GetColor() != color) GetEngineText().SetColor(color);
}

void UGUIText::SetText(const std::string& value) {
    if (GetEngineText().GetText() != value) GetEngineText().SetText(value);
}

void UGUIText::SetFontSize(float size) {
    if (GetEngineText().FontSize() != size) GetEngineText().SetFontSize(size);
}

void UGUIText::SetAlignment(int alignment) {
    // Anchors run row by row in threes, so 5 is row 1, column 2: middle right. Values outside 0 to
    // 8 are ignored.
    if (alignment < 0 || alignment > 8) return;
    const auto a = static_cast<engine::TextAnchor>(alignment);
    if (GetEngineText().Alignment() != a) GetEngineText().SetAlignment(a);
}

void UGUIText::SetFont(std::shared_ptr<engine::Font> font) {
    if (GetEngineText().GetFont() != font) GetEngineText().SetFont(std::move(font));
}

void UGUIRichText::SetText(const std::string& value) {
    if (GetEngineText().GetText() != value) GetEngineText().SetText(value);
}

void UGUIRichText::SetFontSize(float size) {
    if (GetEngineText().FontSize() != size) GetEngineText().SetFontSize(size);
}

// A code with no anchor reads as 0, upper left.
int UGUIRichText::Alignment() { return std::max(AnchorOfCode(alignmentCode_), 0); }

void UGUIRichText::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > 8) return;
    SetAlignmentCode(kAlignmentCodes[alignment]);
}

void UGUIRichText::SetAlignmentCode(int code) {
    // The comparison is with the stored code, not with the anchor the engine text has now.
    if (code == alignmentCode_) return;
    alignmentCode_ = code;
    // A code with no anchor is kept, while the drawn text holds its previous alignment.
    if (const int anchor = AnchorOfCode(code); anchor >= 0) GetEngineText().SetAlignment(static_cast<engine::TextAnchor>(anchor));
}

}  // namespace QuillonUtilities
