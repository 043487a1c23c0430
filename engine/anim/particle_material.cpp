/*
 * Computes a round alpha falloff pixel by pixel and puts the texture on a white material set up
 * for blending. Each call makes its own texture.
 */
#include "engine/anim/particle_material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

std::shared_ptr<Texture> MakeSoftSpotTexture(int size) {
    size = std::max(size, 2);
    // All bytes start at 255, so the colour stays white and the loop writes only alpha.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u, 255);
    const float half = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, which keeps the spot symmetric: at size 32 the outer
            // columns give -0.96875 and 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // (1 - d^2)^2: flat in the middle, no visible edge at the rim.
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            // Halfway to the rim this is 0.75 squared, 0.5625; in the corners it is 0.
            const float alpha = fall * fall;
            rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4u + 3u] =
                static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return std::make_shared<Texture>(size, size, std::move(rgba), "Soft-Particle");
}

std::shared_ptr<Material> MakeParticleMaterial() {
    auto material = Material::Create({1, 1, 1, 1}, "Default-Particle");
    material->SetLit(false);
    material->SetBlend(BlendMode::Transparent);
    material->SetTwoSided(true);
    material->SetTexture(MakeSoftSpotTexture());
    return material;
}

}  // namespace engine
