/*
 * Turns a string into placed glyphs over one flat item list: each character is resolved to a font
 * and glyph, kerning is added to the advances, the list is cut into index ranges for lines, and
 * each range is placed by the alignment. Measuring and placing read the same advances, so a line's
 * width agrees with where its glyphs land. The rectangle steers wrapping and alignment only;
 * glyphs past its edges are kept. y grows upwards, so later lines have smaller baselines.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

// 0x3000, the ideographic space, also falls within IsCjk's ranges, so the break test in LayoutText
// has to ask about spaces separately.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters after which a line may break even without a space (CJK scripts have no spaces).
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Closing marks that must not start a line.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'）': case U'」': case U'』':
        case U'ー': case U'ッ': case U'っ': case U'ャ': case U'ュ': case U'ョ': case U'ゃ': case U'ゅ': case U'ょ':
        case U'!': case U'?': case U',': case U'.': case U')':
            return true;
        default:
            return false;
    }
}

struct Item {
    char32_t cp;
    Font::Resolved r;
    float advance;
};

struct Line {
    std::size_t begin, end;  // items [begin, end)
    float width;
};

}  // namespace

TextLayoutResult LayoutText(std::string_view utf8, const TextSettings& s, const UiRect& rect) {
    TextLayoutResult out;
    if (!s.font) return out;
    const std::u32string text = DecodeUtf8(utf8);

    std::vector<Item> items;
    items.reserve(text.size());
    for (char32_t cp : text) {
        if (cp == U'\r') continue;
        Item it{cp, {}, 0.0f};
        // A newline stays in the list as a marker with a null font and no advance, which also
        // keeps kerning from being applied across it.
        if (cp != U'\n') {
            it.r = s.font->Resolve(cp);
            if (!it.r.font) {
                // Each missing character is reported once however often it occurs. It still gets
                // glyph 0 of the main font, so it has an advance and takes up room.
                if (std::find(out.missing.begin(), out.missing.end(), cp) == out.missing.end()) out.missing.push_back(cp);
                it.r = Font::Resolved{s.font, 0};
            }
            it.advance = it.r.font->Advance(it.r.glyph, s.fontSize);
        }
        items.push_back(it);
    }
    // Kerning within a run of one font.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].r.font && items[i].r.font == items[i + 1].r.font) {
            items[i].advance += items[i].r.font->Kerning(items[i].r.glyph, items[i + 1].r.glyph, s.fontSize);
        }
    }

    // Break into lines.
    std::vector<Line> lines;
    const float maxWidth = s.wrap ? rect.size.x : 1e30f;
    std::size_t lineBegin = 0;
    float width = 0.0f;
    std::size_t lastBreak = SIZE_MAX;  // a break is allowed before items[lastBreak]
    auto widthOf = [&](std::size_t b, std::size_t e) {
        float w = 0;
        for (std::size_t k = b; k < e; ++k) w += items[k].advance;
        // Trailing spaces do not count towards the line's width.
        for (std::size_t k = e; k > b && IsSpace(items[k - 1].cp); --k) w -= items[k - 1].advance;
        return w;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == U'\n') {
            lines.push_back({lineBegin, i, widthOf(lineBegin, i)});
            lineBegin = i + 1;
            width = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        if (i > lineBegin) {
            const char32_t prev = items[i - 1].cp;
            // The space stays at the end of the line before the break. In "ab cd" the break is
            // recorded at index 3, the 'c'.
            if ((IsSpace(prev) && !IsSpace(it.cp)) || ((IsCjk(prev) || IsCjk(it.cp)) && !NoBreakBefore(it.cp) && !IsSpace(it.cp))) lastBreak = i;
        }
        width += it.advance;
        // Spaces may hang over the edge without wrapping. The i > lineBegin test leaves at least
        // one item on a line, even in a rectangle narrower than a glyph. With advances of 10 and a
        // width of 50, "abc def" overflows at 'e' (60): the line becomes [0, 4) with width 30, and
        // "de" starts the next one at 20.
        if (width > maxWidth && !IsSpace(it.cp) && i > lineBegin) {
            // Break at the last opportunity, or before this character when the word fills the line.
            const std::size_t at = (lastBreak != SIZE_MAX && lastBreak > lineBegin) ? lastBreak : i;
            lines.push_back({lineBegin, at, widthOf(lineBegin, at)});
            lineBegin = at;
            width = 0;
            for (std::size_t k = lineBegin; k <= i; ++k) width += items[k].advance;
            lastBreak = SIZE_MAX;
        }
    }
    // Runs even for empty text, so there is at least one line and lines.size() - 1 below cannot
    // wrap around. Text ending in a newline gets an empty last line.
    lines.push_back({lineBegin, items.size(), widthOf(lineBegin, items.size())});

    const float lineHeight = s.font->LineHeight(s.fontSize) * s.lineSpacing;
    const float ascent = s.font->Ascent(s.fontSize);
    const float descent = s.font->Descent(s.fontSize);
    // Spacing applies between baselines only. Three lines with lineHeight 48, ascent 32 and
    // descent -8 give 48 * 2 + 40 = 136.
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (ascent - descent);
    out.lineCount = static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    out.preferredSize = {widest, blockHeight};

    // The first baseline, from the block's vertical alignment.
    const float top = rect.Max().y;
    float blockTop = top;
    // For a rectangle from y 0 to 100 and a block 40 high, blockTop is 100 at the top, 70 in the
    // middle and 40 at the bottom.
    switch (AnchorRow(s.alignment)) {
        case 1: blockTop = top - (rect.size.y - blockHeight) * 0.5f; break;
        case 2: blockTop = rect.min.y + blockHeight; break;
        default: break;
    }
    float baseline = blockTop - ascent;
    for (const Line& l : lines) {
        float x = rect.min.x;
        switch (AnchorColumn(s.alignment)) {
            case 1: x = rect.min.x + (rect.size.x - l.width) * 0.5f; break;
            case 2: x = rect.Max().x - l.width; break;
            default: break;
        }
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            if (!IsSpace(it.cp)) out.glyphs.push_back(PlacedGlyph{it.cp, it.r.font, it.r.glyph, {x, baseline}});
            x += it.advance;
        }
        baseline -= lineHeight;
    }
    return out;
}

}  // namespace engine
