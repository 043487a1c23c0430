/*
 * Turns a scene into a frame in two steps that share one list of handles. The probe tests the
 * renderers against the main camera and stores the visible ones; drawing then runs their
 * callbacks, builds a draw list from the stored handles and passes it to the GL device. So a probe
 * has to come before a draw, and a draw shows what the last probe found. Overlay passes follow on
 * the same target. Probing needs no device, while drawing does nothing until one is attached.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_device.h"
#include "engine/render/renderer.h"

namespace engine {

RenderSystem::RenderSystem()
    : defaultMaterial_(Material::Create({1, 1, 1, 1}, "Default")), defaultLineMaterial_(Material::Create({1, 1, 1, 1}, "Default-Line")) {
    defaultLineMaterial_->SetLit(false);
    defaultLineMaterial_->SetBlend(BlendMode::Transparent);
    defaultLineMaterial_->SetTwoSided(true);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::ProbeVisibility(Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    std::vector<Renderer*> all = scene.FindObjectsOfType<Renderer>();
    visible_.clear();
    std::vector<Renderer*> found;
    if (camera) {
        const Frustum frustum(camera->ClipFromWorld());
        const std::uint32_t mask = camera->CullingMask();
        for (Renderer* r : all) {
            // The shift binds tighter than &, so this reads one bit of the mask: mask 5 (binary
            // 101) lets layers 0 and 2 through and stops layer 1. Bounds are asked for only once
            // the first two tests pass.
            const bool drawn = r->Enabled() && (mask >> r->GetGameObject().Layer() & 1u) && frustum.Intersects(r->WorldBounds());
            r->visible_ = drawn;
            if (drawn) found.push_back(r);
        }
    } else {
        // With no main camera the flags are cleared, so no renderer keeps its answer from an
        // earlier frame.
        for (Renderer* r : all) r->visible_ = false;
    }
    for (Renderer* r : found) visible_.emplace_back(r);
    stats_.visibleRenderers = visible_.size();
    // Callbacks last, through handles: one of them may destroy another renderer.
    for (const Handle<Renderer>& h : std::vector<Handle<Renderer>>(visible_)) {
        // The loop walks a copy of the list, so a callback that leads to another probe cannot
        // invalidate it.
        if (Renderer* r = h.Get(); r && r->onWillRender_) r->onWillRender_();
    }
}

FrameLighting RenderSystem::Lighting(const Scene& scene) const {
    FrameLighting lighting;
    lighting.environment = environment_;
    for (DirectionalLight* light : scene.FindObjectsOfType<DirectionalLight>()) {
        if (!light->IsActiveAndEnabled()) continue;
        lighting.lightDirection = light->Direction();
        lighting.lightColor = light->Color() * light->Intensity();
        // The first active light found wins; with none, the direction and colour keep the defaults
        // of FrameLighting.
        break;
    }
    return lighting;
}

DrawList RenderSystem::BuildDrawList(const Scene& scene) const {
    return engine::BuildDrawList(visible_, Camera::Main(scene), Lighting(scene), *defaultMaterial_, *defaultLineMaterial_);
}

void RenderSystem::Draw(Scene& scene) {
    if (device_) DrawNow(scene);
}

void RenderSystem::DrawNow(Scene& scene) {
    if (!device_) return;
    for (const Handle<Renderer>& h : visible_) {
        if (Renderer* r = h.Get(); r && r->onDraw_) r->onDraw_();
    }
    const DrawList list = BuildDrawList(scene);
    device_->Render(list, target_);
    stats_.drawCalls = list.DrawCalls();
    stats_.batches = list.opaque.size();
    std::size_t triangles = 0;
    // A batch counts its triangles once per instance: 36 indices drawn 10 times add 12 * 10 = 120.
    for (const auto& b : list.opaque) triangles += static_cast<std::size_t>(b.range.indexCount / 3) * b.instanceCount;
    for (const auto& t : list.transparent) triangles += t.range.indexCount / 3;
    stats_.triangles = triangles;

    if (overlays_.empty()) return;
    const PixelRect& vp = target_.viewport;
    const OverlayContext context{scene, target_,
                                 glm::ortho(0.0f, kVirtualScreenWidth, 0.0f, kVirtualScreenHeight, -1.0f, 1.0f),
                                 vp.height > 0 ? static_cast<float>(vp.height) / kVirtualScreenHeight : 1.0f, glGeneration_};
    // A pass may add or remove passes; run the ones present when drawing began.
    const std::vector<Overlay> passes = overlays_;
    for (const Overlay& o : passes) {
        // Done before each pass, because the previous pass may have left any GL state behind.
        device_->PrepareOverlay(target_);
        o.pass(context);
    }
}

bool RenderSystem::AttachGl(const RenderTarget& target) {
    device_ = GlDevice::Create();
    target_ = target;
    // Goes up even when device creation failed, so each attach has its own number.
    ++glGeneration_;
    if (!device_) {
        Log::Error("renderer: the GL context cannot run the engine's shaders; nothing will be drawn");
        return false;
    }
    return true;
}

void RenderSystem::DetachGl() {
    // Release callbacks need a device, so a second detach does not run them again.
    if (device_) {
        for (const Overlay& o : overlays_) {
            if (o.releaseGl) o.releaseGl();
        }
    }
    device_.reset();
}

std::optional<PixelImage> RenderSystem::ReadPixels() {
    if (!device_) return std::nullopt;
    return device_->ReadPixels(target_);
}

void RenderSystem::FinishGl() {
    if (device_) device_->Finish();
}

std::string RenderSystem::GlRendererName() const { return device_ ? device_->RendererName() : "none"; }

int RenderSystem::AddOverlayPass(int order, OverlayPass pass, std::function<void()> releaseGl) {
    const int id = nextOverlayId_++;
    Overlay o{id, order, std::move(pass), std::move(releaseGl)};
    // upper_bound lands after equal orders, which keeps ties in the order added: 5 put into 0, 5,
    // 10 goes just before 10.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int value, const Overlay& e) { return value < e.order; });
    overlays_.insert(at, std::move(o));
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

}  // namespace engine
