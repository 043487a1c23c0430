#pragma once
// Draws the interface with GLES 3.0 as an overlay pass of the render system, after the 3D frame:
// the canvases' triangle lists in sort order, one draw call per texture and clip rectangle (clips
// by scissor), textures uploaded on first use and again when their version changes.
//
//   engine::UiGlRenderer& ui = engine::UiGlRenderer::Install(render, uiSystem);  // the pass owns it
//   ...
//   render.DetachGl();   // frees the pass's GL objects too, with the context still current
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/ui_renderer.h"

namespace engine {

class RenderSystem;
class UiSystem;
struct OverlayContext;

class UiGlRenderer {
    // Only Install makes one; the constructor is public for make_shared, the key it takes is not.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // The order of the interface among overlay passes: over the 3D frame and its debug views.
    static constexpr int kOverlayOrder = 100;

    static UiGlRenderer& Install(RenderSystem& render, UiSystem& ui);
    UiGlRenderer(Passkey, UiSystem& ui) : ui_(ui) {}
    ~UiGlRenderer() = default;
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    void Draw(const OverlayContext& context);
    // Frees the GL objects (the render system's DetachGl calls it, with the context current).
    // Drawing again makes them anew.
    void ReleaseGl();
    std::size_t DrawCallsLastFrame() const { return drawCalls_; }

private:
    bool InitGl();
    unsigned int TextureFor(const UiTexture& texture);

    UiSystem& ui_;
    enum ProgramKind : std::size_t { kRgba = 0, kAlphaOnly = 1, kSolid = 2 };  // as the fragment shader's KIND
    struct Program {
        unsigned int id = 0;
        int uClip = -1;
        std::uint64_t clip = 0;  // which of the frame's clip matrices it holds
    };
    std::array<Program, 3> programs_{};
    unsigned int vao_ = 0, vbo_ = 0, ibo_ = 0;
    struct GpuTexture {
        unsigned int id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;  // frame drawn
    };
    void Prune();
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::size_t drawCalls_ = 0;
    std::uint64_t frames_ = 0;
    bool failed_ = false;
    std::uint64_t glGeneration_ = 0;  // of the context the GL objects above were made under
};

}  // namespace engine
