#pragma once
// Base of everything the camera draws (mesh renderers, line renderers). A renderer draws when it is
// enabled, its object is active in the hierarchy, its object's layer is in the main camera's
// culling mask and its world bounds touch the camera's view volume.
//
// Visibility probe: in frame phase 6 the render system decides, for every renderer, whether the
// main camera would draw it this frame, by that frustum test. It is the same headless and in the
// window (nothing depends on a GL context). IsVisible() reads the result from phase 6 on, and
// until the next frame's phase 6; the will-render callback runs in phase 6 for each renderer found
// visible, in scene order (it may change the scene; changes show from the next frame's probe).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
public:
    // Materials by slot: slot i draws sub-mesh i (a renderer with more slots than sub-meshes draws
    // the last sub-mesh again with each extra material). No material draws with the render system's
    // default (white, lit).
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own material in `slot`: the first call copies the shared one (or a default)
    // so that changing it changes this renderer alone; later calls return the same copy.
    Material& GetMaterial(std::size_t slot = 0);

    // Whether the main camera would draw this renderer this frame (see above).
    bool IsVisible() const { return visible_; }
    // Called in phase 6 of each frame in which the main camera would draw this renderer.
    void SetOnWillRender(std::function<void()> callback) { onWillRender_ = std::move(callback); }
    // Called only when a frame is really drawn (a window, a screenshot), for each renderer the
    // last probe found visible, just before the draw list is built: the place to fill geometry
    // that only drawing needs (a cable's tube), so headless runs skip it.
    void SetOnDraw(std::function<void()> callback) { onDraw_ = std::move(callback); }

    // The world box the visibility test uses; empty when there is nothing to draw.
    virtual Bounds WorldBounds() const = 0;

protected:
    void OnDisable() override { visible_ = false; }

private:
    friend class RenderSystem;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;  // slot holds a copy made by GetMaterial
    std::function<void()> onWillRender_;
    std::function<void()> onDraw_;
    bool visible_ = false;
};

}  // namespace engine
