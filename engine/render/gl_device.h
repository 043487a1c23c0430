#pragma once
// The GLES 3.0 side of drawing: shaders, uploaded meshes and textures, and the execution of a draw
// list. Lives while a GL context is current; made and destroyed by the render system. Engine
// internal: no other module includes it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/image_file.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_shaders.h"

namespace engine {

class GlDevice {
    // Only Create makes a device; the constructor is public for make_unique, the key it takes is not.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Compiles the shaders; none (with a log line) when the context cannot.
    static std::unique_ptr<GlDevice> Create();
    explicit GlDevice(Passkey) {}
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Clears the target (bars black, content in the clear colour) and draws the list.
    void Render(const DrawList& list, const RenderTarget& target);
    // Leaves the state the overlay passes start from (see render_system.h).
    void PrepareOverlay(const RenderTarget& target);
    // The content rectangle of the target as an image, rows top to bottom.
    std::optional<PixelImage> ReadPixels(const RenderTarget& target);
    // GL's name of the renderer ("llvmpipe ..."), for logs and benchmarks.
    std::string RendererName() const;
    // Waits until the GPU has finished every command given so far.
    void Finish();

private:
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        std::uint64_t version = 0;
        unsigned int vao = 0, vbo = 0, ibo = 0;
        void Free();
    };
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        unsigned int id = 0;
        void Free();
    };

    bool Init();
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh);
    unsigned int TextureFor(const std::shared_ptr<Texture>& texture);
    void Prune();
    void BindInstances(std::uint32_t first);
    struct Program {
        unsigned int id = 0;
        std::uint64_t frame = ~std::uint64_t{0};  // the frame its shared uniforms were set for
        struct Uniforms {
            int clipFromWorld = -1, color = -1, emission = -1, texture = -1;
            int lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
            int fogMode = -1, fogColor = -1, fogParams = -1;
        } u;
    };

    // Switches to the shader variant for the material (setting the frame's uniforms on its first
    // use in a frame), then sets the material's own.
    void UseProgramFor(const Material& material, const DrawList& list);
    void ApplyMaterial(const Material& material, const DrawList& list);
    void DrawTransparent(const DrawList& list);
    void DrawScene(const DrawList& list);
    // The offscreen target the scene is drawn into on big screens, at this size (made or resized).
    void PrepareSceneTarget(int width, int height);
    void FreeSceneTarget();

    std::array<Program, SceneShaderVariant::kCount> programs_{};
    Program* current_ = nullptr;
    unsigned int instanceVbo_ = 0;
    unsigned int transientVao_ = 0, transientVbo_ = 0, transientIbo_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::uint64_t frames_ = 0;
    struct SceneTarget {
        unsigned int framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    } scene_;
};

}  // namespace engine
