#pragma once
// Where a frame is drawn: a GL framebuffer (0 is the window's) of this size in pixels, with the
// 9:16 content in `viewport` (GL's bottom-left origin). The platform sets it; the render system
// clears the bars around the viewport.
#include "engine/input/virtual_screen.h"

namespace engine {

struct RenderTarget {
    unsigned int framebuffer = 0;
    int width = 0;
    int height = 0;
    PixelRect viewport;  // bottom-left origin, framebuffer pixels

    // A target whose whole framebuffer is letterboxed content.
    static RenderTarget Letterboxed(unsigned int framebuffer, int width, int height);
};

}  // namespace engine
