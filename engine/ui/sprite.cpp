/*
 * Makes sprites from a ready texture, a PNG file or a shape computed pixel by pixel. WhiteShape
 * samples a signed distance function and stores the coverage as alpha over white; each route ends
 * in FromTexture, whose sprite spans the whole texture.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image_file.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<UiTexture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // Reads the size before the move below empties the pointer; the texture must not be null.
    s->pixelSize = {texture->Width(), texture->Height()};
    s->texture = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadPng(const std::filesystem::path& file) {
    auto image = ReadImage(file);
    if (!image) return nullptr;
    auto tex = std::make_shared<UiTexture>(image->width, image->height, UiTexture::Format::Rgba8);
    std::copy(image->rgba.begin(), image->rgba.end(), tex->MutablePixels().begin());
    return FromTexture(std::move(tex), file.stem().string());
}

namespace {

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel of blur.
std::uint8_t Coverage(float distance) { return static_cast<std::uint8_t>(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::shared_ptr<UiTexture> WhiteShape(int size, float (*distance)(float x, float y, float size, float r), float r) {
    auto tex = std::make_shared<UiTexture>(size, size, UiTexture::Format::Rgba8);
    auto& px = tex->MutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The half-pixel shift samples the pixel's centre. A centre exactly on the edge has
            // distance 0 and gets alpha 128.
            p[3] = Coverage(distance(x + 0.5f, y + 0.5f, static_cast<float>(size), r));
        }
    }
    return tex;
}

// Measures the distance to an inner square shrunk by r on each side, then subtracts r, which
// rounds the corners. For size 10 and r 4, the corner pixel's centre gives hypot(3.5, 3.5) - 4,
// about 0.95, so it is fully transparent.
float RoundedRectDistance(float x, float y, float size, float r) {
    const float half = size * 0.5f;
    const float qx = std::fabs(x - half) - (half - r);
    const float qy = std::fabs(y - half) - (half - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float DiscDistance(float x, float y, float size, float) {
    return std::hypot(x - size * 0.5f, y - size * 0.5f) - size * 0.5f;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::RoundedRect(int radius) {
    radius = std::max(radius, 1);
    // The 2 extra pixels form the middle that nine-slice drawing stretches: radius 4 gives a
    // 10-pixel texture with 4-pixel borders.
    auto s = FromTexture(WhiteShape(radius * 2 + 2, RoundedRectDistance, static_cast<float>(radius)), "RoundedRect");
    const float b = static_cast<float>(radius);
    s->border = {b, b, b, b};
    return s;
}

std::shared_ptr<Sprite> Sprite::Disc(int diameter) {
    return FromTexture(WhiteShape(std::max(diameter, 2), DiscDistance, 0.0f), "Disc");
}

}  // namespace engine
