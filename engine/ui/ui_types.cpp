/*
 * Clips one rectangle by another, from the larger lower corner to the smaller upper one.
 */
#include "engine/ui/ui_types.h"

#include <glm/common.hpp>

namespace engine {

UiRect UiRect::Intersect(const UiRect& other) const {
    glm::vec2 lo = glm::max(min, other.min);
    glm::vec2 hi = glm::min(Max(), other.Max());
    // Rectangles that only share an edge count as empty.
    if (hi.x <= lo.x || hi.y <= lo.y) return UiRect{lo, {0, 0}};
    return UiRect{lo, hi - lo};
}

}  // namespace engine
