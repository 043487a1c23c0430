#pragma once
// The render system: add one to a scene (headless too) and it
//  - phase 6 (ProbeVisibility): decides for every renderer whether the main camera would draw it
//    (Renderer::IsVisible, the will-render callbacks). No GL needed, so it holds headless;
//  - phase 7 (Draw): when a GL context is attached, draws what phase 6 found, then the overlay
//    passes. Drawing changes nothing in the scene but what renderers fill in their draw callbacks
//    (Renderer::SetOnDraw).
//
//   scene.AddSystem(std::make_unique<engine::RenderSystem>());
//   scene.GetSystem<engine::RenderSystem>()->Environment().fog = true;
//
// Overlay passes (the 2D interface, debug views) run after the 3D frame, in ascending `order`
// (ties in the order added), each with the GL context current and this state: the target's
// framebuffer bound; viewport and scissor on the 9:16 content rectangle; depth test, depth writes
// and face culling off; alpha blending on (src-alpha, one-minus-src-alpha); no program and no
// vertex array bound; texture unit 0 active. A pass may change any GL state: the render system sets
// what it needs again at the start of each frame. OverlayContext::virtualToClip maps
// virtual-screen pixels (1080 x 1920, bottom-left origin) to GL clip space for that viewport.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_file.h"
#include "engine/render/material.h"
#include "engine/render/render_environment.h"
#include "engine/render/render_target.h"

namespace engine {

class Camera;
class GlDevice;
class Renderer;

struct OverlayContext {
    Scene& scene;
    const RenderTarget& target;  // viewport = the content rectangle in framebuffer pixels
    glm::mat4 virtualToClip;     // virtual-screen pixels -> GL clip space
    float pixelsPerVirtualPixel; // framebuffer pixels per virtual-screen pixel
    // Changes with every AttachGl: a pass that keeps GL objects makes them again when it differs
    // from the one they were made under (the old context and its objects are gone).
    std::uint64_t glGeneration;
};

using OverlayPass = std::function<void(const OverlayContext&)>;

// Counts of the last frame drawn (or, headless, the last probe).
struct RenderStats {
    std::size_t visibleRenderers = 0;
    std::size_t drawCalls = 0;
    std::size_t batches = 0;
    std::size_t triangles = 0;
};

class RenderSystem : public SceneSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    RenderEnvironment& Environment() { return environment_; }
    const RenderEnvironment& Environment() const { return environment_; }

    void ProbeVisibility(Scene& scene) override;
    void Draw(Scene& scene) override;

    // GL: call with the context current. AttachGl makes the GL resources (false, with a log line,
    // when the context cannot run the shaders); DetachGl frees them, and the overlay passes' own,
    // and must run before the context is destroyed. SetTarget follows window resizes.
    bool AttachGl(const RenderTarget& target);
    void DetachGl();
    bool HasGl() const { return device_ != nullptr; }
    void SetTarget(const RenderTarget& target) { target_ = target; }
    const RenderTarget& Target() const { return target_; }
    // Draws the scene as the last probe left it, outside the frame (a screenshot after a run).
    void DrawNow(Scene& scene);
    // The content rectangle of the target as last drawn, rows top to bottom.
    std::optional<PixelImage> ReadPixels();
    std::string GlRendererName() const;
    // Waits for the GPU to finish the frame (benchmarks; the window's swap does this itself).
    void FinishGl();

    // Returns an id for RemoveOverlayPass. `releaseGl`, when given, frees the pass's GL objects and
    // runs in DetachGl while the context is still current.
    int AddOverlayPass(int order, OverlayPass pass, std::function<void()> releaseGl = {});
    void RemoveOverlayPass(int id);

    const RenderStats& Stats() const { return stats_; }
    // What phase 6 found, in scene order.
    const std::vector<Handle<Renderer>>& VisibleRenderers() const { return visible_; }
    // The draw list for the current probe, without GL (tests, benchmarks, tools).
    DrawList BuildDrawList(const Scene& scene) const;

    const std::shared_ptr<Material>& DefaultMaterial() const { return defaultMaterial_; }
    const std::shared_ptr<Material>& DefaultLineMaterial() const { return defaultLineMaterial_; }

private:
    struct Overlay {
        int id;
        int order;
        OverlayPass pass;
        std::function<void()> releaseGl;
    };

    FrameLighting Lighting(const Scene& scene) const;

    RenderEnvironment environment_;
    std::vector<Handle<Renderer>> visible_;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    std::uint64_t glGeneration_ = 0;
    std::unique_ptr<GlDevice> device_;
    RenderTarget target_;
    RenderStats stats_;
    std::shared_ptr<Material> defaultMaterial_;
    std::shared_ptr<Material> defaultLineMaterial_;
};

}  // namespace engine
