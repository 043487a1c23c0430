/*
 * Paints a round spot that fades out towards its rim into a texture, and wraps it in an unlit,
 * transparent material.
 */
#include "engine/render/soft_spot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Material> SoftSpotMaterial(std::string name, std::array<std::uint8_t, 3> color, float peakAlpha) {
    constexpr int kSize = 64;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling texel centres keeps the spot symmetric: x = 0 gives -63/64 and x = 63 gives
            // 63/64.
            const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            const float a = (1.0f - r * r) * (1.0f - r * r);
            std::uint8_t* p = &px[(y * kSize + x) * 4];
            // peakAlpha is on the 0..255 scale and must not exceed it. At r = 0.5, a is 0.5625, so
            // a peak of 200 stores 112.
            p[0] = color[0], p[1] = color[1], p[2] = color[2], p[3] = static_cast<std::uint8_t>(a * peakAlpha);
        }
    }
    auto paint = Material::Create({1, 1, 1, 1}, std::move(name));
    paint->SetTexture(std::make_shared<Texture>(kSize, kSize, std::move(px), "soft spot"));
    paint->SetBlend(BlendMode::Transparent);
    paint->SetLit(false);
    return paint;
}

}  // namespace engine
