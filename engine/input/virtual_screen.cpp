/*
 * Fits the largest 9:16 rectangle into a window and carries window points into virtual pixels.
 * LetterboxRect gives the rectangle, WindowToVirtual measures a point against it, and
 * ClampToVirtualScreen pulls the result back onto the screen; none of them keeps state.
 */
#include "engine/input/virtual_screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect LetterboxRect(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // Integer arithmetic so a 540x960 window gives exactly 540x960, with no off-by-one bar.
    int width = windowWidth;
    int height = static_cast<int>(std::lround(static_cast<double>(width) * kVirtualScreenHeight / kVirtualScreenWidth));
    // Full width is tried first, and height decides when that is too tall: 1000x960 would need
    // 1778 rows, so it becomes 540x960 at x 230.
    if (height > windowHeight) {
        height = windowHeight;
        width = static_cast<int>(std::lround(static_cast<double>(height) * kVirtualScreenWidth / kVirtualScreenHeight));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

glm::vec2 WindowToVirtual(glm::vec2 windowPoint, const PixelRect& content) {
    if (content.width <= 0 || content.height <= 0) return {0.0f, 0.0f};
    const float u = (windowPoint.x - static_cast<float>(content.x)) / static_cast<float>(content.width);
    const float v = (windowPoint.y - static_cast<float>(content.y)) / static_cast<float>(content.height);
    // v grows downwards from the top edge, so it is flipped to make Y run up.
    return {u * kVirtualScreenWidth, (1.0f - v) * kVirtualScreenHeight};
}

glm::vec2 ClampToVirtualScreen(glm::vec2 p) {
    return {std::clamp(p.x, 0.0f, kVirtualScreenWidth), std::clamp(p.y, 0.0f, kVirtualScreenHeight)};
}

}  // namespace engine
