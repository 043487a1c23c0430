/*
 * Turns a string into a single textured quad in the scene. Setters that affect the picture only
 * mark it stale, and the next Picture() call bakes it: the text is laid out, each glyph is
 * rasterized into a coverage stamp, and the stamps are merged into one image. Size, WorldBounds
 * and AppendGeometry call Picture() before they use the quad's corners, because those come from
 * the pixel box that the bake stores. Baking changes mutable members inside const methods, so a
 * const call may still write.
 */
#include "engine/ui/world_text.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/text_layout.h"

namespace engine {

void WorldText::Awake() {
    auto material = Material::Create({1, 1, 1, 1}, "World Text");
    material->SetLit(false);
    material->SetBlend(BlendMode::Transparent);
    material->SetTwoSided(true);
    SetSharedMaterial(std::move(material));
}

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void WorldText::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    dirty_ = true;
}

void WorldText::SetPixelsPerEm(int pixels) {
    // Clamping before the comparison means that asking for 1000 twice stores 512 once and does not
    // make the picture stale again.
    pixels = std::clamp(pixels, 4, 512);
    if (pixels == pixelsPerEm_) return;
    pixelsPerEm_ = pixels;
    dirty_ = true;
}

const std::shared_ptr<Texture>& WorldText::Picture() const {
    if (dirty_) Bake();
    return picture_;
}

void WorldText::Bake() const {
    // Cleared before the early returns, so a text with nothing to draw is not laid out again on
    // every call.
    dirty_ = false;
    picture_.reset();
    pixelMin_ = pixelSize_ = glm::vec2(0.0f);
    if (!font_ || text_.empty()) return;

    TextSettings settings;
    settings.font = font_.get();
    settings.fontSize = static_cast<float>(pixelsPerEm_);
    settings.alignment = alignment_;
    settings.wrap = false;
    // With an empty rectangle at zero and no wrapping, the alignment places the text around the
    // origin, which becomes the object's position.
    const TextLayoutResult layout = LayoutText(text_, settings, UiRect{});

    struct Stamp {
        std::vector<std::uint8_t> coverage;
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Stamp> stamps;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const PlacedGlyph& placed : layout.glyphs) {
        // A glyph may come from a fallback font, and its index is only valid in that font.
        const Font* face = placed.font ? placed.font : font_.get();
        Stamp s;
        int xOffset = 0, yOffset = 0;
        face->Rasterize(placed.glyph, pixelsPerEm_, s.coverage, s.w, s.h, xOffset, yOffset);
        // Glyphs without pixels, such as spaces, must not widen the box.
        if (s.w <= 0 || s.h <= 0) continue;
        s.x = static_cast<int>(std::lround(placed.pen.x)) + xOffset;
        s.y = -static_cast<int>(std::lround(placed.pen.y)) + yOffset;  // layout runs up, pictures down
        if (stamps.empty()) {
            minX = s.x, minY = s.y, maxX = s.x + s.w, maxY = s.y + s.h;
        } else {
            minX = std::min(minX, s.x), minY = std::min(minY, s.y);
            maxX = std::max(maxX, s.x + s.w), maxY = std::max(maxY, s.y + s.h);
        }
        stamps.push_back(std::move(s));
    }
    if (stamps.empty()) return;

    // A pixel of clear border, so smooth sampling does not pull in the far edge.
    constexpr int kPad = 1;
    const int width = maxX - minX + 2 * kPad;
    const int height = maxY - minY + 2 * kPad;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    // Colour is white even where alpha stays 0, so smooth sampling at glyph edges does not blend
    // in black.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (const Stamp& s : stamps) {
        for (int row = 0; row < s.h; ++row) {
            for (int col = 0; col < s.w; ++col) {
                const std::size_t at = (static_cast<std::size_t>(s.y - minY + kPad + row) * width + (s.x - minX + kPad + col)) * 4 + 3;
                // Neighbouring glyph boxes can overlap; keeping the larger coverage stops one
                // glyph's empty corner from erasing another's ink.
                rgba[at] = std::max(rgba[at], s.coverage[static_cast<std::size_t>(row) * s.w + col]);
            }
        }
    }
    picture_ = std::make_shared<Texture>(width, height, std::move(rgba), "World Text");
    // The box includes the border: glyphs from x -3 to 7 give a width of 12 starting at -4.
    pixelMin_ = {static_cast<float>(minX - kPad), static_cast<float>(minY - kPad)};
    pixelSize_ = {static_cast<float>(width), static_cast<float>(height)};
    ++bakeCount_;
    if (const auto& material = SharedMaterial()) material->SetTexture(picture_);
}

// Layout pixels run down from the anchor; the text's plane runs up.
glm::vec2 WorldText::QuadMin() const {
    // World units per baked pixel. Dividing by the sharpness keeps the text's size the same when
    // only the sharpness changes.
    const float unit = fontSize_ / static_cast<float>(pixelsPerEm_);
    // The picture's bottom row is the quad's lower edge. With a unit of 1/128, a top at -33 and a
    // height of 34 pixels, it lies at -1/128 and the upper edge at 33/128.
    return {pixelMin_.x * unit, -(pixelMin_.y + pixelSize_.y) * unit};
}

glm::vec2 WorldText::QuadMax() const {
    const float unit = fontSize_ / static_cast<float>(pixelsPerEm_);
    return {(pixelMin_.x + pixelSize_.x) * unit, -pixelMin_.y * unit};
}

glm::vec2 WorldText::Size() const {
    if (!Picture()) return glm::vec2(0.0f);
    return QuadMax() - QuadMin();
}

float WorldText::Scale() const { return GetTransform().LossyScale().x; }

Bounds WorldText::WorldBounds() const {
    Bounds bounds;
    if (!Picture()) return bounds;
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const float scale = Scale();
    const glm::vec2 lo = QuadMin() * scale, hi = QuadMax() * scale;
    if (facing_ == TextFacing::Fixed) {
        const glm::vec3 right = t.Right(), up = t.Up();
        for (const glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
            bounds.Encapsulate(origin + right * corner.x + up * corner.y);
        }
        return bounds;
    }
    // Facing the camera, the quad turns about its origin: a box that holds every turn.
    const float reach = std::max({glm::length(lo), glm::length(hi), glm::length(glm::vec2(lo.x, hi.y)), glm::length(glm::vec2(hi.x, lo.y))});
    bounds.Encapsulate(origin - glm::vec3(reach));
    bounds.Encapsulate(origin + glm::vec3(reach));
    return bounds;
}

void WorldText::AppendGeometry(const Camera& camera, std::vector<TransientVertex>& vertices, std::vector<std::uint32_t>& indices) const {
    if (!Picture()) return;
    const Transform& t = GetTransform();
    const Transform& view = camera.GetTransform();
    const bool billboard = facing_ == TextFacing::Camera;
    const glm::vec3 right = billboard ? view.Right() : t.Right();
    const glm::vec3 up = billboard ? view.Up() : t.Up();
    const glm::vec3 origin = t.Position();
    // Points back at the viewer for both facings, even when fixed text is seen from behind.
    const glm::vec3 normal = -view.Forward();
    const float scale = Scale();
    const glm::vec2 lo = QuadMin() * scale, hi = QuadMax() * scale;
    // The vertex list may already hold other geometry, so the indices start from its current size.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Corners run from the lower left through lower right and upper right to upper left; V is 1 at
    // the bottom because the picture's first row is its top.
    vertices.push_back({origin + right * lo.x + up * lo.y, normal, {0.0f, 1.0f}, color_});
    vertices.push_back({origin + right * hi.x + up * lo.y, normal, {1.0f, 1.0f}, color_});
    vertices.push_back({origin + right * hi.x + up * hi.y, normal, {1.0f, 0.0f}, color_});
    vertices.push_back({origin + right * lo.x + up * hi.y, normal, {0.0f, 0.0f}, color_});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine
