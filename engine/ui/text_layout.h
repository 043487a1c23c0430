#pragma once
// Lays a string out in a rectangle: characters through the font's fallback chain, kerning,
// wrapping at spaces and between CJK characters (or anywhere, for a word longer than the line),
// explicit line breaks, and the nine alignments. Units are those of the font size (layout units).
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/font.h"
#include "engine/ui/ui_types.h"

namespace engine {

struct TextSettings {
    const Font* font = nullptr;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // otherwise lines run past the rectangle's sides
    float lineSpacing = 1.0f;   // times the font's line height
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    const Font* font = nullptr;  // the font of the chain that has it (the main font for a missing one)
    int glyph = 0;               // 0: the missing-glyph box
    glm::vec2 pen{0};            // baseline position, in the rectangle's space
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<char32_t> missing;  // characters no font of the chain has, in order of appearance
    int lineCount = 0;
    glm::vec2 preferredSize{0};     // widest line, and the lines' total height
};

TextLayoutResult LayoutText(std::string_view utf8, const TextSettings& settings, const UiRect& rect);

}  // namespace engine
