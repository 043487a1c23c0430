/*
 * Draws a DrawList with OpenGL ES 3 and keeps GPU copies of the meshes and textures it uses.
 * Create compiles the shader variants and sets up the shared buffers; Render then clears the
 * target and draws the scene, either straight into the viewport or into a smaller offscreen target
 * that is stretched over it. DrawScene uploads the frame's instances, draws the opaque batches and
 * then the transparent items, uploading meshes and textures on first use or when their version
 * changes. PrepareOverlay and ReadPixels work on the same target after Render. Every call needs
 * the GL context current.
 */
#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_resolution.h"
#include "engine/render/scene_shaders.h"

namespace engine {
namespace {

// Attribute locations shared by both shaders' inputs and both vertex layouts.
enum Location : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4 /* 4..7 */, kNormalMatrix = 8 /* 8..10 */ };

constexpr GLsizei kInstanceStride = sizeof(InstanceData);
// 16 floats of model matrix and 9 of normal matrix, 100 bytes without padding: BindInstances
// computes its offsets by hand from this layout.
static_assert(sizeof(InstanceData) == 25 * sizeof(float));
static_assert(sizeof(TransientVertex) == 12 * sizeof(float));

}  // namespace

// On failure the half-built device is destroyed here; its destructor skips the names that are
// still zero.
std::unique_ptr<GlDevice> GlDevice::Create() {
    auto device = std::make_unique<GlDevice>(Passkey{});
    if (!device->Init()) return nullptr;
    return device;
}

bool GlDevice::Init() {
    // All variants are built up front, so a shader that fails shows at creation and not in the
    // middle of a frame.
    for (int i = 0; i < SceneShaderVariant::kCount; ++i) {
        const SceneShaderVariant variant = SceneShaderVariant::FromIndex(i);
        Program& p = programs_[static_cast<std::size_t>(i)];
        p.id = BuildGlProgram(SceneVertexShader(variant).c_str(), SceneFragmentShader(variant).c_str(),
                              {.compile = "renderer: shader does not compile", .link = "renderer: shaders do not link"});
        if (!p.id) return false;
        // A uniform that a variant does not use gets location -1, and GL ignores values sent
        // there, so the setters need no check per variant.
        const auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.u.clipFromWorld = loc("uClipFromWorld");
        p.u.color = loc("uColor");
        p.u.emission = loc("uEmission");
        p.u.texture = loc("uTexture");
        p.u.lightDirection = loc("uLightDirection");
        p.u.lightColor = loc("uLightColor");
        p.u.ambient = loc("uAmbient");
        p.u.cameraPosition = loc("uCameraPosition");
        p.u.fogMode = loc("uFogMode");
        p.u.fogColor = loc("uFogColor");
        p.u.fogParams = loc("uFogParams");
    }

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &transientVao_);
    glGenBuffers(1, &transientVbo_);
    glGenBuffers(1, &transientIbo_);
    // The vertex array records the index buffer binding and, with each attribute pointer, the
    // vertex buffer bound at that moment. Both buffers must therefore be bound after it and before
    // the attributes are set.
    glBindVertexArray(transientVao_);
    glBindBuffer(GL_ARRAY_BUFFER, transientVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, transientIbo_);
    constexpr GLsizei stride = sizeof(TransientVertex);
    SetFloatAttribute(kPosition, 3, stride, offsetof(TransientVertex, position));
    SetFloatAttribute(kNormal, 3, stride, offsetof(TransientVertex, normal));
    SetFloatAttribute(kUv, 2, stride, offsetof(TransientVertex, uv));
    SetFloatAttribute(kColor, 4, stride, offsetof(TransientVertex, color));
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

GlDevice::~GlDevice() {
    FreeSceneTarget();
    for (auto& [k, m] : meshes_) m.Free();
    for (auto& [k, t] : textures_) t.Free();
    if (transientVao_) glDeleteVertexArrays(1, &transientVao_);
    if (transientVbo_) glDeleteBuffers(1, &transientVbo_);
    if (transientIbo_) glDeleteBuffers(1, &transientIbo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
    }
}

std::string GlDevice::RendererName() const {
    // glGetString returns null on an error, which std::string must not be given.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(name ? name : "unknown") + " (" + (version ? version : "?") + ")";
}

// Blocks until the GPU has completed the commands issued so far.
void GlDevice::Finish() { glFinish(); }

// Returns the GPU copy of a mesh, filling it when it is new, when the mesh's version has changed,
// or when the address belongs to another mesh. An upload leaves no vertex array bound, so callers
// bind the returned one afterwards.
GlDevice::GpuMesh& GlDevice::Upload(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // The same address may now hold a different mesh: the weak pointer tells.
    const bool same = g.vao && g.source.lock() == mesh;
    if (same && g.version == mesh->Version()) return g;
    // A changed mesh keeps its GL names; glBufferData below replaces the contents and the size.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.source = mesh;
    g.version = mesh->Version();
    const std::size_t n = mesh->VertexCount();
    // Eight floats per vertex: position at byte 0, normal at 12, uv at 24, with a stride of 32.
    std::vector<float> interleaved(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &interleaved[i * 8];
        const glm::vec3 p = mesh->Positions()[i], nn = mesh->Normals()[i];
        const glm::vec2 uv = mesh->Uvs()[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x, v[7] = uv.y;
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(std::uint32_t)), mesh->Indices().data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    SetFloatAttribute(kPosition, 3, stride, 0);
    SetFloatAttribute(kNormal, 3, stride, 3 * sizeof(float));
    SetFloatAttribute(kUv, 2, stride, 6 * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Locations 4 to 10: four columns of the model matrix and three of the normal matrix. Divisor
    // 1 advances them once per instance; where they read from is set by BindInstances before each
    // draw.
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(kModel + i);
        glVertexAttribDivisor(kModel + i, 1);
    }
    // Unbinding here keeps later index buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
    return g;
}

// Works like Upload, with the same address and version check. A cached texture is returned without
// being bound, so the caller binds the result itself.
unsigned int GlDevice::TextureFor(const std::shared_ptr<Texture>& texture) {
    GpuTexture& g = textures_[texture.get()];
    const bool same = g.id && g.source.lock() == texture;
    if (same && g.version == texture->Version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.source = texture;
    g.version = texture->Version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->Pixels().data());
    // The smooth minifying filter reads the smaller levels, so they must be rebuilt after each
    // upload of level 0.
    glGenerateMipmap(GL_TEXTURE_2D);
    const bool smooth = texture->Smooth();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return g.id;
}

// Leaves the names in place, so it may run only when the entry is about to go away.
void GlDevice::GpuMesh::Free() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}

void GlDevice::GpuTexture::Free() { glDeleteTextures(1, &id); }

void GlDevice::Prune() {
    // Forget GPU copies of meshes and textures nobody holds any more.
    const auto prune = [](auto& copies) {
        for (auto it = copies.begin(); it != copies.end();) {
            if (it->second.source.expired()) {
                // The GL names live in the entry, so they are deleted before it is erased; erase
                // returns the next valid iterator.
                it->second.Free();
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
    };
    prune(meshes_);
    prune(textures_);
}

// OpenGL ES 3.0 has no draw call with a base instance, so the attribute pointers themselves move
// to the first instance: first = 3 starts at byte 300. The pointers are stored in the bound vertex
// array, so the mesh's own must be bound before this call.
void GlDevice::BindInstances(std::uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = static_cast<std::size_t>(first) * kInstanceStride;
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    }
    for (GLuint i = 0; i < 3; ++i) {
        // The normal matrix follows the model's 16 floats, so its columns start at bytes 64, 76
        // and 88 of an instance.
        glVertexAttribPointer(kNormalMatrix + i, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + (16 + i * 3) * sizeof(float)));
    }
}

void GlDevice::UseProgramFor(const Material& m, const DrawList& list) {
    // Unlit faces look the same from either side: one side's colour serves both.
    const SceneShaderVariant variant{.lit = m.Lit(), .textured = m.GetTexture() != nullptr, .twoSided = m.TwoSided() && m.Lit()};
    Program& p = programs_[static_cast<std::size_t>(variant.Index())];
    // Items that share a variant in a row skip the switch. This holds only while nothing else
    // changes the program, which is why DrawScene clears current_ first.
    if (&p == current_) return;
    current_ = &p;
    glUseProgram(p.id);
    // Uniform values stay with their program when another one is used, so a program that comes
    // back within the same frame already has them.
    if (p.frame == frames_) return;
    // What every object of the frame shares, once a frame for each program used.
    p.frame = frames_;
    glUniformMatrix4fv(p.u.clipFromWorld, 1, GL_FALSE, &list.clipFromWorld[0][0]);
    const FrameLighting& light = list.lighting;
    glUniform3f(p.u.lightDirection, light.lightDirection.x, light.lightDirection.y, light.lightDirection.z);
    glUniform3f(p.u.lightColor, light.lightColor.r, light.lightColor.g, light.lightColor.b);
    const glm::vec3 ambient = light.environment.ambientColor * light.environment.ambientIntensity;
    glUniform3f(p.u.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(p.u.cameraPosition, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    const RenderEnvironment& env = light.environment;
    // The numbers are a contract with the scene shaders: 0 no fog, 1 linear, 2 exponential, 3 any
    // other mode.
    const int fogMode = !env.fog ? 0 : env.fogMode == FogMode::Linear ? 1 : env.fogMode == FogMode::Exponential ? 2 : 3;
    glUniform1i(p.u.fogMode, fogMode);
    glUniform3f(p.u.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
    glUniform3f(p.u.fogParams, env.fogStart, env.fogEnd, env.fogDensity);
    // The sampler reads texture unit 0, where ApplyMaterial binds the texture.
    if (p.u.texture >= 0) glUniform1i(p.u.texture, 0);
}

// Sets the values that differ between materials. UseProgramFor has to come first: it sets
// current_, and glUniform calls write to the program in use.
void GlDevice::ApplyMaterial(const Material& m, const DrawList& list) {
    UseProgramFor(m, list);
    const Program::Uniforms& u = current_->u;
    const glm::vec4 c = m.Color();
    glUniform4f(u.color, c.r, c.g, c.b, c.a);
    const glm::vec3 e = m.Emission();
    glUniform3f(u.emission, e.r, e.g, e.b);
    if (const auto& tex = m.GetTexture()) {
        glActiveTexture(GL_TEXTURE0);
        // TextureFor runs before the bind and may upload, which uses the active unit; hence unit 0
        // is selected above.
        glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
    }
    // Set either way on each call, because the previous material or a ribbon may have left the
    // other state.
    if (m.TwoSided()) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

void GlDevice::Render(const DrawList& list, const RenderTarget& target) {
    // Unused GPU copies are looked for once in 120 frames, so they can outlive their mesh or
    // texture by that long.
    if (++frames_ % 120 == 0) Prune();
    const PixelRect& vp = target.viewport;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // glClear obeys the scissor and the write masks, and PrepareOverlay leaves the scissor on and
    // depth writes off. Without these resets the next frame would keep old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Black bars round the picture only where there are some.
    if (vp.x > 0 || vp.y > 0 || vp.width < target.width || vp.height < target.height) {
        glViewport(0, 0, target.width, target.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const glm::vec4 clear = list.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    const SceneResolution scene = SceneResolutionFor(vp.width, vp.height);
    // Draws into the smaller target when the chosen resolution is below the viewport's in either
    // direction. Without a camera there is nothing to scale, so the plain clear further down is
    // enough.
    if (list.hasCamera && (scene.width < vp.width || scene.height < vp.height)) {
        const int width = scene.width, height = scene.height;
        PrepareSceneTarget(width, height);
        // Needed even after PrepareSceneTarget, which returns without binding when the target
        // already has the right size.
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawScene(list);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
        // Stretches the picture over the viewport with linear filtering. Only colour is copied, so
        // the target holds no scene depth afterwards. The scissor also limits a blit, so it has to
        // be off here.
        glBlitFramebuffer(0, 0, width, height, vp.x, vp.y, vp.x + vp.width, vp.y + vp.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(vp.x, vp.y, vp.width, vp.height);
        return;
    }
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // glClear ignores the viewport; the scissor is what keeps the clear colour off the black bars.
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.hasCamera) DrawScene(list);
}

// Rebuilds the offscreen target only when its size changes, so frames of a steady size allocate
// nothing.
void GlDevice::PrepareSceneTarget(int width, int height) {
    if (scene_.framebuffer && scene_.width == width && scene_.height == height) return;
    FreeSceneTarget();
    glGenFramebuffers(1, &scene_.framebuffer);
    glGenRenderbuffers(1, &scene_.color);
    glGenRenderbuffers(1, &scene_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, scene_.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, scene_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("renderer: the scene's offscreen target is incomplete");
    scene_.width = width;
    scene_.height = height;
}

void GlDevice::FreeSceneTarget() {
    if (scene_.framebuffer) glDeleteFramebuffers(1, &scene_.framebuffer);
    if (scene_.color) glDeleteRenderbuffers(1, &scene_.color);
    if (scene_.depth) glDeleteRenderbuffers(1, &scene_.depth);
    // Zeroed names make a second call harmless and force PrepareSceneTarget to build anew.
    scene_ = {};
}

void GlDevice::DrawScene(const DrawList& list) {
    // PrepareOverlay and overlay drawing may have changed the program since the last frame, so the
    // remembered one no longer counts.
    current_ = nullptr;

    // Meshes carry no vertex colour: the constant white stands in.
    glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The instances of the whole frame go up in one upload; batches and transparent items then
    // pick theirs by offset.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(InstanceData)), list.instances.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a sub-mesh drawn again for an extra material slot can land on top of
    // its first pass.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Triangles wind so their cross product points outwards (mesh_shapes.h); in our left-handed
    // frame seen through a left-handed projection such a face shows clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    const Material* current = nullptr;
    // A software rasteriser's threads start on what was handed over while this thread sets up the
    // next triangles: without a flush they wait for the whole frame's setup first.
    constexpr std::size_t kTrianglesPerFlush = 6000;
    std::size_t unflushed = 0;
    for (const MeshBatch& b : list.opaque) {
        // Checked before a batch is added, so no flush follows the last one. Example: 36 indices
        // times 500 instances are 6000 triangles, and the next batch flushes first.
        if (unflushed >= kTrianglesPerFlush) {
            glFlush();
            unflushed = 0;
        }
        unflushed += static_cast<std::size_t>(b.range.indexCount / 3) * b.instanceCount;
        // The list keeps batches of one material together, so comparing with the previous batch is
        // enough to set each material once.
        if (b.material != current) {
            ApplyMaterial(*b.material, list);
            current = b.material;
        }
        GpuMesh& g = Upload(b.mesh);
        glBindVertexArray(g.vao);
        BindInstances(b.firstInstance);
        // With an index buffer bound, the pointer argument is a byte offset: firstIndex 30 becomes
        // 120.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(b.range.firstIndex) * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(b.instanceCount));
    }
    DrawTransparent(list);
    glBindVertexArray(0);
}

// Draws the sorted items in list order. They are tested against the opaque depth but write none,
// so a near transparent surface does not cut out another one drawn later.
void GlDevice::DrawTransparent(const DrawList& list) {
    if (list.transparent.empty()) return;
    glEnable(GL_BLEND);
    // Alpha uses factor one for the source so that an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!list.transientVertices.empty()) {
        // Binding the vertex array also brings back its index buffer, which the second upload
        // below writes to.
        glBindVertexArray(transientVao_);
        glBindBuffer(GL_ARRAY_BUFFER, transientVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.transientVertices.size() * sizeof(TransientVertex)),
                     list.transientVertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.transientIndices.size() * sizeof(std::uint32_t)),
                     list.transientIndices.data(), GL_STREAM_DRAW);
    }
    for (const TransparentItem& item : list.transparent) {
        // Depth order can mix materials, so each item sets its own. This also restores the culling
        // that a ribbon before it switched off.
        ApplyMaterial(*item.material, list);
        const auto offset = reinterpret_cast<void*>(static_cast<std::size_t>(item.range.firstIndex) * sizeof(std::uint32_t));
        if (item.mesh) {
            GpuMesh& g = Upload(item.mesh);
            glBindVertexArray(g.vao);
            glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
            BindInstances(item.instance);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.range.indexCount), GL_UNSIGNED_INT, offset, 1);
        } else {
            // Ribbons are already in world space and seen from either side.
            glDisable(GL_CULL_FACE);
            glBindVertexArray(transientVao_);
            const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
            // This vertex array has no arrays enabled at the matrix locations, so the shader reads
            // these constants there: the identity for both the model and the normal matrix.
            for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(kModel + i, identity[i]);
            for (GLuint i = 0; i < 3; ++i) glVertexAttrib3fv(kNormalMatrix + i, identity[i]);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.range.indexCount), GL_UNSIGNED_INT, offset);
        }
    }
    // Depth writes must be back on before the next depth clear, which the mask would otherwise
    // block.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Leaves the state for flat drawing over the finished picture: blending on, depth and culling off,
// drawing clipped to the viewport. No program or vertex array stays bound, so the overlay brings
// its own.
void GlDevice::PrepareOverlay(const RenderTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glBindVertexArray(0);
    glUseProgram(0);
    const PixelRect& vp = target.viewport;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
}

// Returns the viewport's pixels as RGBA with the top row first, or nothing when the viewport is
// empty or GL reports an error.
std::optional<PixelImage> GlDevice::ReadPixels(const RenderTarget& target) {
    const PixelRect& vp = target.viewport;
    if (vp.width <= 0 || vp.height <= 0) return std::nullopt;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(vp.width) * vp.height * 4);
    glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("renderer: cannot read the frame back");
        return std::nullopt;
    }
    PixelImage image{vp.width, vp.height, std::vector<std::uint8_t>(bottomUp.size())};
    const std::size_t row = static_cast<std::size_t>(vp.width) * 4;
    for (int y = 0; y < vp.height; ++y) {
        // GL delivers the bottom row first, so rows are copied in reverse: with height 3, image
        // row 0 takes row 2.
        std::copy_n(&bottomUp[static_cast<std::size_t>(vp.height - 1 - y) * row], row, &image.rgba[static_cast<std::size_t>(y) * row]);
        // The window's framebuffer may have no alpha; a screenshot is opaque.
        for (std::size_t x = 3; x < row; x += 4) image.rgba[static_cast<std::size_t>(y) * row + x] = 255;
    }
    return image;
}

}  // namespace engine
