#pragma once
// The virtual screen every layout, touch position and camera screen point is measured in:
// 1080 x 1920 pixels, portrait 9:16, origin at the BOTTOM-LEFT corner, X right, Y up (the frame
// the game was designed for). A window of any size shows it letterboxed: the largest 9:16 rectangle
// that fits, centred, with bars on the other sides.
#include <glm/vec2.hpp>

namespace engine {

inline constexpr float kVirtualScreenWidth = 1080.0f;
inline constexpr float kVirtualScreenHeight = 1920.0f;
inline constexpr float kVirtualScreenAspect = kVirtualScreenWidth / kVirtualScreenHeight;

// A rectangle of window or framebuffer pixels; origin top-left unless said otherwise.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The letterboxed 9:16 content rectangle inside a window of this size (top-left origin). An empty
// window gives an empty rectangle.
PixelRect LetterboxRect(int windowWidth, int windowHeight);

// A window point (top-left origin, the units of `content`) in virtual-screen pixels (bottom-left
// origin). Points on the bars land outside 0..1080 x 0..1920; ClampToVirtualScreen pulls them in.
glm::vec2 WindowToVirtual(glm::vec2 windowPoint, const PixelRect& content);
glm::vec2 ClampToVirtualScreen(glm::vec2 virtualPoint);

}  // namespace engine
