/*
 * Turns an image into textured triangles in canvas space. Populate computes the colour, sets the
 * texture on the list and passes on to one builder by type. The builders work in the rectangle's
 * own space, with y up and the origin at the pivot, and transform points by localToCanvas as they
 * add them. Texture v runs down, so the bottom edge is paired with v1 and the top with v0.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct UvBox {
    float u0, v0, u1, v1;  // v0 is the top of the picture
};

UvBox SpriteUv(const Sprite* s) {
    if (!s) return {0, 0, 1, 1};
    return {s->uv.min.x, s->uv.min.y, s->uv.min.x + s->uv.size.x, s->uv.min.y + s->uv.size.y};
}

// Texture coordinate of a point of the rectangle, mapped linearly over the sprite.
glm::vec2 UvAt(const UvBox& b, const UiRect& r, glm::vec2 p) {
    // The tiny minimum keeps a rectangle of zero width or height from dividing by zero.
    const glm::vec2 f = (p - r.min) / glm::max(r.size, glm::vec2(1e-6f));
    // With v0 = 0.25 and v1 = 0.75, a point a quarter of the way up gets v = 0.75 - 0.5 * 0.25 =
    // 0.625.
    return {b.u0 + (b.u1 - b.u0) * f.x, b.v1 + (b.v0 - b.v1) * f.y};
}

void AddRectQuad(UiDrawList& list, const glm::mat3& m, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, const Color& color) {
    // uvLo belongs to the lower left corner, uvHi to the upper right.
    const glm::vec2 corners[4] = {ApplyAffine(m, lo), ApplyAffine(m, {hi.x, lo.y}), ApplyAffine(m, hi), ApplyAffine(m, {lo.x, hi.y})};
    const glm::vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
    list.AddQuad(corners, uvs, color);
}

}  // namespace

void Image::Populate(UiDrawList& list, const UiElementEntry& entry) const {
    const Color color = DrawColor(entry);
    if (color.a <= 0.0f) return;
    if (sprite_ && sprite_->texture) {
        // SetTexture receives only a raw pointer, so the shared pointer is given to the list as
        // well.
        list.Retain(sprite_->texture);
        list.SetTexture(sprite_->texture.get());
    } else {
        list.SetTexture(nullptr);
    }
    switch (type_) {
        case Type::Simple: AddSimple(list, entry, color); break;
        case Type::Sliced: AddSliced(list, entry, color); break;
        case Type::Filled:
            if (fillMethod_ == FillMethod::Horizontal) AddHorizontalFill(list, entry, color);
            else AddRadialFill(list, entry, color);
            break;
    }
}

void Image::AddSimple(UiDrawList& list, const UiElementEntry& e, const Color& color) const {
    const UvBox b = SpriteUv(sprite_.get());
    AddRectQuad(list, e.localToCanvas, e.rect.min, e.rect.Max(), {b.u0, b.v1}, {b.u1, b.v0}, color);
}

// Cuts the rectangle and the sprite into a 3 x 3 grid. Borders are stored as left, bottom, right,
// top.
void Image::AddSliced(UiDrawList& list, const UiElementEntry& e, const Color& color) const {
    if (!sprite_ || sprite_->border == glm::vec4(0)) return AddSimple(list, e, color);
    const UvBox b = SpriteUv(sprite_.get());
    const glm::vec2 px = glm::max(sprite_->pixelSize, glm::vec2(1));
    // Border widths on screen, shrunk evenly when the rectangle is smaller than the corners.
    glm::vec4 border = sprite_->border * borderScale_;
    // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each, leaving no middle column.
    // The factor never exceeds 1, so borders do not grow to fill space.
    const float sx = std::min(1.0f, e.rect.size.x / std::max(border.x + border.z, 1e-6f));
    const float sy = std::min(1.0f, e.rect.size.y / std::max(border.y + border.w, 1e-6f));
    border *= glm::vec4(sx, sy, sx, sy);
    const float xs[4] = {e.rect.min.x, e.rect.min.x + border.x, e.rect.Max().x - border.z, e.rect.Max().x};
    const float ys[4] = {e.rect.min.y, e.rect.min.y + border.y, e.rect.Max().y - border.w, e.rect.Max().y};
    const float du = b.u1 - b.u0, dv = b.v1 - b.v0;
    // Uses the sprite's unscaled border, so shrunken corners still show their whole picture.
    const float us[4] = {b.u0, b.u0 + du * sprite_->border.x / px.x, b.u1 - du * sprite_->border.z / px.x, b.u1};
    const float vs[4] = {b.v1, b.v1 - dv * sprite_->border.y / px.y, b.v0 + dv * sprite_->border.w / px.y, b.v0};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Strips with no extent, such as a missing border or a squeezed-out middle, add no
            // quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddRectQuad(list, e.localToCanvas, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
    }
}

void Image::AddHorizontalFill(UiDrawList& list, const UiElementEntry& e, const Color& color) const {
    if (fillAmount_ <= 0.0f) return;
    const UvBox b = SpriteUv(sprite_.get());
    UiRect r = e.rect;
    const float w = r.size.x * fillAmount_;
    // Must come before the size changes, because Max() depends on it. A rectangle from 0 to 200
    // filled 0.25 from the right becomes 150 to 200.
    if (fillOrigin_ == FillOrigin::Right) r.min.x = r.Max().x - w;
    r.size.x = w;
    // Coordinates are taken against the full rectangle, so the picture is cropped rather than
    // squeezed; in that example u runs over the sprite's last quarter.
    AddRectQuad(list, e.localToCanvas, r.min, r.Max(), UvAt(b, e.rect, r.min), UvAt(b, e.rect, r.Max()), color);
}

// Builds a fan of triangles around the middle. Angles are in degrees, counter-clockwise from the
// right, so a clockwise fill has a negative sweep.
void Image::AddRadialFill(UiDrawList& list, const UiElementEntry& e, const Color& color) const {
    if (fillAmount_ <= 0.0f) return;
    const UvBox b = SpriteUv(sprite_.get());
    const glm::vec2 center = e.rect.Center();
    const glm::vec2 half = e.rect.size * 0.5f;
    float start = 270.0f;  // pointing down
    switch (fillOrigin_) {
        case FillOrigin::Right: start = 0.0f; break;
        case FillOrigin::Top: start = 90.0f; break;
        case FillOrigin::Left: start = 180.0f; break;
        default: break;
    }
    const float sweep = 360.0f * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
    // The fan's rim: where rays at the start, the square's corners passed, and the end meet the rim.
    std::vector<float> angles{start};
    for (int k = -8; k <= 8; ++k) {
        const float corner = 45.0f + 90.0f * k;
        // Dividing by the signed sweep makes progress positive in either direction. From 90
        // clockwise by half, the sweep is -180: corner 45 gives 0.25 and -45 gives 0.75, while 135
        // gives -0.25 and is dropped.
        const float rel = (corner - start) / sweep;  // 0..1 along the sweep
        if (rel > 0.0f && rel < 1.0f) angles.push_back(corner);
    }
    // Corners were found in ascending order, which is backwards for a clockwise sweep. The start
    // stays first, and the end is added afterwards.
    std::sort(angles.begin() + 1, angles.end(), [&](float a, float c) { return (a - start) / sweep < (c - start) / sweep; });
    angles.push_back(start + sweep);
    auto rim = [&](float degrees) {
        const glm::vec2 d{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
        // Stretches the direction until its larger component is 1, which puts it on a square's
        // edge; scaling by the half size then maps that onto the rectangle. At 45 degrees this
        // lands exactly on the corner, whatever the proportions.
        const float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
        return center + d * t * half;
    };
    const std::uint32_t c = list.AddVertex(ApplyAffine(e.localToCanvas, center), UvAt(b, e.rect, center), color);
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const glm::vec2 p = rim(angles[i]);
        const std::uint32_t v = list.AddVertex(ApplyAffine(e.localToCanvas, p), UvAt(b, e.rect, p), color);
        // The first rim point only sets prev, so n rim points make n - 1 triangles.
        if (i > 0) list.AddTriangle(c, prev, v);
        prev = v;
    }
}

}  // namespace engine
