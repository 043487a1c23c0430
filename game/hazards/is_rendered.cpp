/*
 * Reports an object as seen as soon as one enabled renderer on it or below it is visible.
 */
#include "game/hazards/is_rendered.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace QuillonUtilities {

bool IsRendered::WasRendered() const {
    for (const engine::Renderer* r : GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
        if (r->Enabled() && r->IsVisible()) return true;
    }
    return false;
}

}  // namespace QuillonUtilities
