#pragma once
// The look of particles: an unlit, alpha-blended, two-sided material whose texture is a soft round
// spot (opaque in the middle, fading to nothing at the rim), so each billboard reads as a glow
// rather than a square. The vertex colour of each particle tints it.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

// A `size` x `size` white spot with a smooth alpha falloff.
std::shared_ptr<Texture> MakeSoftSpotTexture(int size = 32);
std::shared_ptr<Material> MakeParticleMaterial();

}  // namespace engine
