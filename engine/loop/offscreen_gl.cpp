/*
 * Sets up a GL context without a visible window and a framebuffer of the requested size to draw
 * into. Create starts SDL's video, makes a hidden window for the context, then attaches colour and
 * depth storage. Each step records what it made in the object, so the destructor can undo a set-up
 * that stopped halfway.
 */
#include "engine/loop/offscreen_gl.h"

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

namespace engine {

std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1..8192";
        return nullptr;
    }
    auto out = std::make_unique<OffscreenGl>(Passkey{});
    // The driver is chosen when video starts, so the hint is given only if nothing has started it
    // yet.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError();
        return nullptr;
    }
    out->videoStarted_ = true;
    // The window only carries the context, so 16x16 is enough; the picture's size comes from the
    // framebuffer.
    auto gl = CreateGlesWindow("Wattway (offscreen)", 16, 16, SDL_WINDOW_HIDDEN, error);
    if (!gl) return nullptr;
    out->gl_ = *gl;
    out->width_ = width;
    out->height_ = height;
    if (!out->MakeFramebuffer(error)) return nullptr;
    return out;
}

bool OffscreenGl::MakeFramebuffer(std::string& error) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is not complete";
        return false;
    }
    return true;
}

void OffscreenGl::MakeCurrent() {
    if (gl_.window) SDL_GL_MakeCurrent(gl_.window, static_cast<SDL_GLContext>(gl_.context));
}

OffscreenGl::~OffscreenGl() {
    if (gl_.context) {
        // GL deletes names from the current context, so ours must be current first.
        MakeCurrent();
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    DestroyGlesWindow(gl_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
