#pragma once
// What draws the canvases' triangle lists: a GLES backend in the window and for screenshots, or
// nothing at all headless.
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/ui_screen.h"

namespace engine {

struct UiCanvasBatch {
    const UiDrawList* list = nullptr;
    float scaleFactor = 1.0f;  // screen pixels per canvas unit
};

class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    // Canvases back to front, over what is already on the target.
    virtual void Render(const UiScreen& screen, const std::vector<UiCanvasBatch>& canvases) = 0;
};

}  // namespace engine
