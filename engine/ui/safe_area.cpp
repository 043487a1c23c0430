/*
 * Turns the canvas's safe area into anchor fractions of the canvas size, leaving no offset or
 * extra size.
 */
#include "engine/ui/safe_area.h"

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SafeArea::FitSelf() {
    auto* rt = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas) return;
    // The floor keeps the divisions below finite when the canvas has no size.
    const glm::vec2 size = glm::max(canvas->Size(), glm::vec2(1e-6f));
    const UiRect safe = canvas->SafeArea();
    rt->SetAnchors(safe.min / size, safe.Max() / size);
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
}

}  // namespace engine
