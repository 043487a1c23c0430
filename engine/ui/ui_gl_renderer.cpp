/*
 * Draws the interface's batches with three programs, one for each kind of quad, inside an overlay
 * pass that keeps the renderer alive. Draw first drops names from an older context, lets InitGl
 * create what is missing, has the UiSystem rebuild its draw lists, and then uploads and draws
 * batch by batch. Textures are cached by id: TextureFor refreshes them and stamps the frame, and
 * Prune drops those whose stamp is old. All of this needs the GL context to be current.
 */
#include "engine/ui/ui_gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
uniform mat4 uClip;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uClip * vec4(aPosition, 0.0, 1.0);
}
)";

// One variant a kind of quad: a software rasteriser runs every instruction (and both sides of a
// branch) at each pixel, and plain colour quads (panels, dimming) need no texture fetch.
constexpr const char* kFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
#if KIND == 2
    outColor = vColor;
#elif KIND == 1
    outColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#else
    outColor = texture(uTexture, vUv) * vColor;
#endif
}
)";

}  // namespace

// Both callbacks hold the shared pointer, so the returned reference is good only while the render
// system keeps at least one of them. The renderer stores a plain reference to the UiSystem, which
// must outlive its drawing.
UiGlRenderer& UiGlRenderer::Install(RenderSystem& render, UiSystem& ui) {
    auto r = std::make_shared<UiGlRenderer>(Passkey{}, ui);
    render.AddOverlayPass(kOverlayOrder, [r](const OverlayContext& ctx) { r->Draw(ctx); }, [r] { r->ReleaseGl(); });
    return *r;
}

// vao_ is created only after every program has linked, so a non-zero value means the whole set is
// ready. failed_ stops a broken shader from being compiled again each frame; a new context
// generation clears it.
bool UiGlRenderer::InitGl() {
    if (vao_) return true;
    if (failed_) return false;
    for (std::size_t kind = 0; kind < programs_.size(); ++kind) {
        // GLSL ES wants #version first, so the KIND define goes between it and the shared body.
        // The array index is the kind: programs_[1] takes only the red channel, as alpha.
        const std::string fragment = "#version 300 es\n#define KIND " + std::to_string(kind) + "\n" + kFragment;
        Program& p = programs_[kind];
        p.id = BuildGlProgram(kVertex, fragment.c_str(), {.compile = "interface shader does not compile", .link = "interface shader does not link"});
        if (!p.id) {
            failed_ = true;
            return false;
        }
        p.uClip = glGetUniformLocation(p.id, "uClip");
        // glUniform1i acts on the program in use. The sampler is set once to unit 0, the unit Draw
        // activates; a program without uTexture gives location -1, which GL ignores.
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "uTexture"), 0);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute layout, so it has to be
    // bound before both are set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    SetFloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    SetFloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    SetFloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);
    return true;
}

// Names are zeroed or cleared after deletion, so a second call frees nothing twice and InitGl sees
// vao_ at 0 and builds again.
void UiGlRenderer::ReleaseGl() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
    vao_ = vbo_ = ibo_ = 0;
}

unsigned int UiGlRenderer::TextureFor(const UiTexture& texture) {
    // A first use inserts an entry with id 0, which leads to the upload below. lastUsed is stamped
    // before the early return, or Prune would drop textures that are drawn from the cache.
    GpuTexture& g = textures_[texture.Id()];
    g.lastUsed = frames_;
    if (g.id && g.version == texture.Version()) return g.id;
    const bool alpha = texture.GetFormat() == UiTexture::Format::Alpha8;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 row 5 pixels wide would
    // be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = texture.Version();
    g.width = texture.Width();
    g.height = texture.Height();
    return g.id;
}

void UiGlRenderer::Draw(const OverlayContext& ctx) {
    drawCalls_ = 0;
    ++frames_;
    if (ctx.glGeneration != glGeneration_) {
        // A new context: what was made under the old one died with it, so forget it, never free it.
        textures_.clear();
        vao_ = vbo_ = ibo_ = 0;
        for (Program& p : programs_) p = {};
        failed_ = false;
        glGeneration_ = ctx.glGeneration;
    }
    if (!InitGl()) return;
    // Text is rasterised for the pixels it lands on.
    UiScreen screen = ui_.Screen();
    // Layout runs again before the lists are built, so this frame already uses the new density.
    if (screen.pixelDensity != ctx.pixelsPerVirtualPixel) {
        screen.pixelDensity = ctx.pixelsPerVirtualPixel;
        ui_.SetScreen(screen);
        ui_.Layout();
    }
    ui_.BuildDrawLists();
    const PixelRect vp = ctx.target.viewport;
    // The matrix is a uniform of each program, so each remembers which version it holds. This
    // value matches no clipVersion, which counts from 1, so a program uploads the matrix at its
    // first use in the frame and again after the batch changes.
    for (Program& p : programs_) p.clip = ~std::uint64_t{0};
    Program* current = nullptr;
    std::uint64_t clipVersion = 0;
    glm::mat4 clip(1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    for (const UiCanvasBatch& batch : ui_.Batches()) {
        const UiDrawList& list = *batch.list;
        if (list.Indices().empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)), list.Vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)), list.Indices().data(), GL_STREAM_DRAW);
        clip = ctx.virtualToClip * glm::scale(glm::mat4(1.0f), glm::vec3(batch.scaleFactor, batch.scaleFactor, 1.0f));
        ++clipVersion;
        // Framebuffer pixels per canvas unit: a scaleFactor of 1.5 at 0.5 pixels per virtual pixel
        // gives 0.75.
        const float toFb = batch.scaleFactor * ctx.pixelsPerVirtualPixel;
        for (const UiDrawCommand& cmd : list.Commands()) {
            if (cmd.indexCount == 0) continue;
            if (cmd.clipped) {
                // Rounded outwards so that partly covered edge pixels stay visible. At 0.75, a
                // clip from x 10 to 21 becomes 7.5 to 15.75, and so pixels 7 to 16.
                const int x0 = vp.x + static_cast<int>(std::floor(cmd.clip.min.x * toFb));
                const int y0 = vp.y + static_cast<int>(std::floor(cmd.clip.min.y * toFb));
                const int x1 = vp.x + static_cast<int>(std::ceil(cmd.clip.Max().x * toFb));
                const int y1 = vp.y + static_cast<int>(std::ceil(cmd.clip.Max().y * toFb));
                // The clip is cut to the viewport. A clip wholly outside it would give a negative
                // size, which glScissor rejects, so the size stops at 0 and nothing is drawn.
                glScissor(std::max(x0, vp.x), std::max(y0, vp.y), std::max(0, std::min(x1, vp.x + vp.width) - std::max(x0, vp.x)),
                          std::max(0, std::min(y1, vp.y + vp.height) - std::max(y0, vp.y)));
            } else {
                glScissor(vp.x, vp.y, vp.width, vp.height);
            }
            // The shared white texture is recognised by its address, and its quads skip both the
            // upload and the bind.
            const bool solid = cmd.texture == UiTexture::White().get();
            Program& p = programs_[solid ? kSolid : cmd.texture->GetFormat() == UiTexture::Format::Alpha8 ? kAlphaOnly : kRgba];
            if (&p != current) {
                glUseProgram(p.id);
                current = &p;
            }
            if (p.clip != clipVersion) {
                glUniformMatrix4fv(p.uClip, 1, GL_FALSE, glm::value_ptr(clip));
                p.clip = clipVersion;
            }
            if (!solid) glBindTexture(GL_TEXTURE_2D, TextureFor(*cmd.texture));
            // With an index buffer bound, the last argument is a byte offset into it, not a
            // pointer.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
            ++drawCalls_;
        }
    }
    // Leaves the scissor at the full viewport, so the last command's clip does not carry over to
    // what is drawn next.
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glBindVertexArray(0);
    glUseProgram(0);
    Prune();
}

void UiGlRenderer::Prune() {
    // Textures not drawn for ten seconds are gone or hidden; a later draw uploads them again.
    constexpr std::uint64_t kKeepFrames = 600;
    // The sweep runs on every 60th frame, so a texture can outstay the limit a little: one last
    // drawn in frame 130 survives frame 720 (590 old) and goes at 780 (650 old).
    if (frames_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frames_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
