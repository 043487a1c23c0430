#pragma once
// Small value types of the 2D interface. Layout units: the canvas is 1080 x 1920 of them at the
// reference screen; x grows right and y grows up, with (0, 0) at the canvas's lower left corner.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

// An axis-aligned rectangle: its lower left corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    // The common part of two rectangles; empty (size 0) when they do not meet.
    UiRect Intersect(const UiRect& other) const;
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Where text sits in its rectangle: 0 upper left ... 8 lower right, row by row.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

inline int AnchorColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int AnchorRow(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace engine
