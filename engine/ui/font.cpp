/*
 * Turns font bytes into glyph indices, metrics and baked bitmaps. Load reads a file and hands it
 * to FromBytes, which parses it; the other methods query that parsed state. Text code resolves a
 * character to a font and glyph, then asks that same font for metrics and its atlas entry. The
 * first request for a glyph at a size runs Rasterize and packs the result into a page through
 * Reserve; later requests hit the map. Const calls still write the glyph and atlas caches.
 */
#include "engine/ui/font.h"

#include <algorithm>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/platform/atomic_file.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo stb{};
};

Font::Font(Passkey) {}

// Defined here because unique_ptr can only delete Info where its type is complete.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    const FileRead read = ReadWholeFile(file);
    if (read.status != FileReadStatus::Ok) {
        if (error) {
            *error = "cannot open the font " + file.string();
            if (read.status == FileReadStatus::Failed) *error += ": " + read.error;
        }
        return nullptr;
    }
    return FromBytes(std::vector<unsigned char>(read.contents.begin(), read.contents.end()), file.string(), error);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name, std::string* error) {
    auto f = std::make_shared<Font>(Passkey{});
    f->name_ = std::move(name);
    // The bytes move into the font before parsing because stb keeps a pointer into them; bytes_
    // must then stay unchanged for the font's life.
    f->bytes_ = std::move(bytes);
    f->info_ = std::make_unique<Info>();
    // Index 0 takes the first font of a collection. Empty input never reaches stb, which would
    // read the header.
    const int offset = f->bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->stb, f->bytes_.data(), offset)) {
        if (error) *error = "the font " + f->name_ + " is not a TrueType or OpenType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info_->stb, &f->ascent_, &f->descent_, &f->lineGap_);
    // The scale for a one-pixel em is 1 / units per em, so a font with a 2048-unit em gives 1/2048
    // and is inverted back to 2048.
    const float perPixelEm = stbtt_ScaleForMappingEmToPixels(&f->info_->stb, 1.0f);
    if (perPixelEm > 0) f->unitsPerEm_ = 1.0f / perPixelEm;
    return f;
}

int Font::GlyphIndex(char32_t cp) const {
    auto it = glyphCache_.find(cp);
    if (it != glyphCache_.end()) return it->second;
    const int g = stbtt_FindGlyphIndex(&info_->stb, static_cast<int>(cp));
    // A missing character is cached as 0 too, so its lookup is not repeated.
    glyphCache_.emplace(cp, g);
    return g;
}

// Searches breadth first: this font, its fallbacks in order, then theirs. The glyph index is only
// meaningful with the font returned beside it.
Font::Resolved Font::Resolve(char32_t cp) const {
    // Breadth of the chain is small; the depth limit keeps a chain that loops back from spinning.
    struct Step { const Font* font; int depth; };
    std::vector<Step> queue{{this, 0}};
    // Goes by index because push_back may reallocate the queue during the loop.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Font* f = queue[i].font;
        if (int g = f->GlyphIndex(cp)) return Resolved{f, g};
        // Fonts at depth 4 are asked but not expanded: two fonts naming each other give A, B, A,
        // B, A and then an empty result.
        if (queue[i].depth >= 4) continue;
        for (const auto& fb : f->fallbacks_) {
            if (fb) queue.push_back({fb.get(), queue[i].depth + 1});
        }
    }
    return Resolved{};
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->stb, glyph, &advance, &lsb);
    // Font units to pixels: 1024 units of a 2048-unit em at size 32 advance 16.
    return advance * EmScale(size);
}

float Font::Kerning(int glyph, int next, float size) const {
    return stbtt_GetGlyphKernAdvance(&info_->stb, glyph, next) * EmScale(size);
}

void Font::Rasterize(int glyph, int pixelSize, std::vector<std::uint8_t>& pixels, int& width, int& height, int& xOffset, int& yOffset) const {
    const float scale = EmScale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->stb, glyph, scale, scale, &x0, &y0, &x1, &y1);
    width = std::max(0, x1 - x0);
    height = std::max(0, y1 - y0);
    xOffset = x0;
    yOffset = y0;
    // Rows are packed without gaps, so the stride passed below is the width. A blank glyph leaves
    // the vector empty.
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    if (width > 0 && height > 0) stbtt_MakeGlyphBitmap(&info_->stb, pixels.data(), width, height, width, scale, scale, glyph);
}

// --- atlas ---------------------------------------------------------------------------------------

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_) return false;
    // On a 1024 page with the cursor at 1000, a width of 30 does not fit and opens a shelf below
    // the current one.
    if (pages_.empty() || cursorX_ + w > pageSize_) {
        cursorX_ = 0;
        cursorY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || cursorY_ + h > pageSize_) {
        pages_.push_back(std::make_shared<UiTexture>(pageSize_, pageSize_, UiTexture::Format::Alpha8));
        cursorX_ = cursorY_ = shelfHeight_ = 0;
    }
    x = cursorX_;
    y = cursorY_;
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, int glyph, int pixelSize) {
    // Glyph 5 at 32 pixels gives 5 * 65536 + 32 = 327712. The font is not in the key, so an atlas
    // must serve a single font; sizes must fit 16 bits to stay distinct.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 16) | static_cast<std::uint16_t>(pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    AtlasGlyph entry;
    std::vector<std::uint8_t> bitmap;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    font.Rasterize(glyph, pixelSize, bitmap, w, h, xoff, yoff);
    constexpr int kPad = 2;  // keeps bilinear sampling from bleeding into the neighbour
    int x = 0, y = 0;
    if (w > 0 && h > 0 && Reserve(w + kPad, h + kPad, x, y)) {
        // Reserve places glyphs on the last page, so back() is the page that x and y refer to.
        UiTexture& page = *pages_.back();
        auto& px = page.MutablePixels();
        for (int row = 0; row < h; ++row) {
            std::copy_n(&bitmap[static_cast<std::size_t>(row) * w], w, &px[static_cast<std::size_t>(y + row) * pageSize_ + x]);
        }
        const float inv = 1.0f / static_cast<float>(pageSize_);
        entry.page = &page;
        // The coordinates cover the picture without its padding.
        entry.uv = UiRect{{x * inv, y * inv}, {w * inv, h * inv}};
        entry.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
        entry.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // Blank glyphs, and those larger than a page, are stored with no page and zero size, so they
    // are not rasterised again. References stay valid as the map grows.
    return glyphs_.emplace(key, entry).first->second;
}

}  // namespace engine
