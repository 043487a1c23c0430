#pragma once
// A GLES 3.0 context with no display: SDL's "offscreen" video driver (EGL on Mesa's software GL
// when there is no GPU) and a framebuffer object of the size asked for, into which the render
// system draws. Headless screenshots, the screenshot test and the render benchmark use it.
//
//   std::string error;
//   auto gl = engine::OffscreenGl::Create(540, 960, error);
//   if (!gl) { ... error says why ... }
//   render.AttachGl(gl->Target());
//   ... run frames; render.ReadPixels() ...
//   render.DetachGl();   // before gl goes
#include <memory>
#include <string>

#include "engine/loop/gl_context.h"
#include "engine/render/render_target.h"

namespace engine {

class OffscreenGl {
    // Only Create makes one; the constructor is public for make_unique, the key it takes is not.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::unique_ptr<OffscreenGl> Create(int width, int height, std::string& error);
    explicit OffscreenGl(Passkey) {}
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // The whole framebuffer is content (a 9:16 size gives no bars).
    RenderTarget Target() const { return RenderTarget::Letterboxed(fbo_, width_, height_); }
    bool Software() const { return gl_.software; }
    void MakeCurrent();

private:
    bool MakeFramebuffer(std::string& error);

    GlesWindow gl_;
    bool videoStarted_ = false;
    unsigned int fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
