#pragma once
// The first touch on the screen, as the game reads it each frame.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
    None,        // no finger on the screen this frame
    Began,       // the finger went down this frame
    Moved,       // still down, and moved since last frame
    Stationary,  // still down, not moved
    Ended,       // lifted this frame
    Canceled,    // taken away by the system (focus lost) this frame; read it as Ended
};

const char* ToString(TouchPhase phase);

struct Touch {
    TouchPhase phase = TouchPhase::None;
    glm::vec2 position{0.0f};       // virtual-screen pixels, bottom-left origin (virtual_screen.h)
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    int tapCount = 0;               // 1 while a touch is present
};

}  // namespace engine
