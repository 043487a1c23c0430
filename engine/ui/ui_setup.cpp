/*
 * Returns the scene's UiSystem, adding it on the first call only, so the overlay pass is not
 * installed twice; a render system must already be in the scene to get one.
 */
#include "engine/ui/ui_setup.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_gl_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

UiSystem& AddUiSystem(Scene& scene) {
    if (UiSystem* existing = scene.GetSystem<UiSystem>()) return *existing;
    UiSystem& ui = scene.AddSystem(std::make_unique<UiSystem>(scene));
    if (RenderSystem* render = scene.GetSystem<RenderSystem>()) UiGlRenderer::Install(*render, ui);
    return ui;
}

}  // namespace engine
