#pragma once
// A round soft spot as a transparent, unlit material: dense in the middle and fading to nothing at
// the rim (alpha = peak x (1 - r^2)^2). Laid flat under an object it reads as a contact shadow,
// which sets toys on a floor without a shadow pass.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> SoftSpotMaterial(std::string name, std::array<std::uint8_t, 3> color, float peakAlpha);

}  // namespace engine
