#pragma once
// A text: a UTF-8 string in a font (with its fallback chain), a size in layout units, one of nine
// alignments, a colour, an optional outline, and wrapping inside its rectangle.
#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    // An outline drawn as four copies shifted by `distance` diagonally, under the text.
    bool HasOutline() const { return outline_; }
    void SetOutline(bool on, const Color& color = colors::kBlack, glm::vec2 distance = {2, 2}) {
        outline_ = on;
        outlineColor_ = color;
        outlineDistance_ = distance;
    }
    Color OutlineColor() const { return outlineColor_; }

    // The layout of the current string in the current rectangle (kept until something changes).
    const TextLayoutResult& Layout() const;
    glm::vec2 PreferredSize() const { return Layout().preferredSize; }

    void Populate(UiDrawList& list, const UiElementEntry& entry) const override;

protected:
    void Awake() override;

private:
    const TextLayoutResult& LayoutIn(const UiRect& rect) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool outline_ = false;
    Color outlineColor_ = colors::kBlack;
    glm::vec2 outlineDistance_{2, 2};

    struct Cache {
        std::string text;
        const Font* font = nullptr;
        float size = 0, spacing = 0;
        TextAnchor alignment{};
        bool wrap = false;
        UiRect rect;
        bool valid = false;
        TextLayoutResult result;
    };
    mutable Cache cache_;
};

}  // namespace engine
