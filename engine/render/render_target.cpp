#include "engine/render/render_target.h"

namespace engine {

RenderTarget RenderTarget::Letterboxed(unsigned int framebuffer, int width, int height) {
    PixelRect r = LetterboxRect(width, height);
    // LetterboxRect counts from the top; GL counts from the bottom.
    r.y = height - r.y - r.height;
    return {framebuffer, width, height, r};
}

}  // namespace engine
