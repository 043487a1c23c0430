/*
 * Limits the 3D scene's pixel count while keeping the viewport's shape.
 */
#include "engine/render/scene_resolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

SceneResolution SceneResolutionFor(int viewportWidth, int viewportHeight) {
    const long pixels = static_cast<long>(viewportWidth) * viewportHeight;
    if (pixels <= kMaxScenePixels) return {viewportWidth, viewportHeight};
    // The root is taken because both sides are scaled: 1080 x 1920 has four times the cap, giving
    // 0.5 and 540 x 960.
    const double scale = std::sqrt(static_cast<double>(kMaxScenePixels) / static_cast<double>(pixels));
    // Rounded down, so the product stays within the cap.
    return {std::max(1, static_cast<int>(viewportWidth * scale)), std::max(1, static_cast<int>(viewportHeight * scale))};
}

}  // namespace engine
