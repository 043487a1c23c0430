#pragma once
// The screen the interface is laid out for: the virtual screen (1080 x 1920 pixels, origin at the
// lower left, y up, as touches report it; engine/input/virtual_screen.h), the part of it that is
// safe from notches and rounded corners, and how many real pixels show one virtual pixel (so text
// is rasterised sharp at any window size).
#include <glm/vec2.hpp>

#include "engine/ui/ui_types.h"

namespace engine {

struct UiScreen {
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    glm::vec2 pixels = kReferenceSize;
    // The safe part, in the same pixels (lower left corner and size). Zero size: the whole screen.
    UiRect safeArea{};
    float pixelDensity = 1.0f;

    UiRect SafeAreaOrScreen() const { return safeArea.size.x > 0 && safeArea.size.y > 0 ? safeArea : UiRect{{0, 0}, pixels}; }
};

}  // namespace engine
