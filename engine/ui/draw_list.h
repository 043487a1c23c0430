#pragma once
// The triangles one canvas draws this frame, in canvas units, grouped into commands that share a
// texture and a clip rectangle. Built on the CPU, so layout and drawing cost can be measured and
// tested without a GPU; a backend turns it into draw calls.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_types.h"

namespace engine {

struct UiVertex {
    glm::vec2 position;  // canvas units
    glm::vec2 uv;
    glm::vec4 color;     // straight (not premultiplied) alpha
};

struct UiDrawCommand {
    const UiTexture* texture = nullptr;
    bool clipped = false;
    UiRect clip;  // canvas units
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    void SetClip(bool clipped, const UiRect& clip);
    // Texture of the triangles that follow; null draws with the white texture.
    void SetTexture(const UiTexture* texture);

    std::uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners in order lower left, lower right, upper right, upper left.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<UiDrawCommand>& Commands() const { return commands_; }
    // Textures referred to by the commands, kept alive until the next Clear().
    void Retain(std::shared_ptr<UiTexture> texture);

private:
    UiDrawCommand& Current();

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<std::shared_ptr<UiTexture>> retained_;
    const UiTexture* texture_ = nullptr;
    bool clipped_ = false;
    UiRect clip_;
};

}  // namespace engine
