#pragma once
// A TrueType or OpenType (CFF) font read by stb_truetype, with a chain of fallback fonts for
// characters it lacks, and a glyph atlas that bakes each glyph at each pixel size on first use.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Font;

// A glyph in the atlas: where its picture is and how it sits on the pen position (pixels, y down
// from the baseline, as the rasteriser gives them).
struct AtlasGlyph {
    const UiTexture* page = nullptr;
    UiRect uv;             // texture coordinates, v down
    glm::vec2 offset{0};   // upper left corner relative to the pen position
    glm::vec2 size{0};     // pixels; zero for blanks
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}
    const AtlasGlyph& Get(const Font& font, int glyph, int pixelSize);
    const std::vector<std::shared_ptr<UiTexture>>& Pages() const { return pages_; }

private:
    bool Reserve(int w, int h, int& x, int& y);

    int pageSize_;
    std::vector<std::shared_ptr<UiTexture>> pages_;
    int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
};

class Font {
    // Only Load and FromBytes make a font; the constructor is public for make_shared, the key it takes is not.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // None, and `error` filled with a message naming the file, when it cannot be read.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string* error = nullptr);
    static std::shared_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name, std::string* error = nullptr);
    explicit Font(Passkey);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }

    // The font's own glyph for a character; 0 when it has none.
    int GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    // Fonts asked, in order, for characters this one lacks (their own fallbacks are asked too).
    // The chain holds its fonts: one that loops back keeps them alive for ever.
    void SetFallbacks(std::vector<std::shared_ptr<Font>> fallbacks) { fallbacks_ = std::move(fallbacks); }
    const std::vector<std::shared_ptr<Font>>& Fallbacks() const { return fallbacks_; }
    struct Resolved {
        const Font* font = nullptr;  // none: no font of the chain has the character
        int glyph = 0;
    };
    Resolved Resolve(char32_t codePoint) const;

    // Metrics for a font size (the em square), in the same units as the size.
    float Ascent(float size) const { return ascent_ * EmScale(size); }
    float Descent(float size) const { return descent_ * EmScale(size); }  // negative
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * EmScale(size); }
    float Advance(int glyph, float size) const;
    float Kerning(int glyph, int next, float size) const;

    // Rasterises a glyph at a pixel size into an 8-bit coverage bitmap.
    void Rasterize(int glyph, int pixelSize, std::vector<std::uint8_t>& pixels, int& width, int& height, int& xOffset, int& yOffset) const;
    // The baked glyph, from the atlas.
    const AtlasGlyph& AtlasEntry(int glyph, int pixelSize) const { return atlas_.Get(*this, glyph, pixelSize); }
    const GlyphAtlas& Atlas() const { return atlas_; }

private:
    struct Info;
    float EmScale(float size) const { return size / unitsPerEm_; }

    std::string name_;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<Info> info_;
    float unitsPerEm_ = 1000.0f;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    mutable std::unordered_map<char32_t, int> glyphCache_;
    mutable GlyphAtlas atlas_;
};

}  // namespace engine
