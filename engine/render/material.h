#pragma once
// How a surface looks: a colour (with alpha), an optional texture multiplied in, an emission
// added after lighting, and whether it is lit and blended. Renderers hold materials by shared_ptr:
// one material shared by many renderers is drawn in one batch; Renderer::GetMaterial() gives a
// renderer its own copy to change alone.
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace engine {

enum class BlendMode {
    Opaque,       // drawn first, depth-tested and written
    Transparent,  // drawn after every opaque object, far to near, blended by alpha, no depth write
};

class Material {
public:
    explicit Material(glm::vec4 color = {1, 1, 1, 1}, std::string name = {}) : color_(color), name_(std::move(name)) {}
    static std::shared_ptr<Material> Create(glm::vec4 color, std::string name = {}) {
        return std::make_shared<Material>(color, std::move(name));
    }
    // A copy with " (Instance)" added to the name.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    glm::vec3 Emission() const { return emission_; }
    void SetEmission(glm::vec3 emission) { emission_ = emission; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode mode) { blend_ = mode; }
    // Unlit surfaces show their colour as it is (lines, effects, the sky).
    bool Lit() const { return lit_; }
    void SetLit(bool lit) { lit_ = lit; }
    // Faces seen from behind are skipped unless two-sided (flat cut-outs, view cones).
    bool TwoSided() const { return twoSided_; }
    void SetTwoSided(bool twoSided) { twoSided_ = twoSided; }

private:
    glm::vec4 color_;
    std::string name_;
    std::shared_ptr<Texture> texture_;
    glm::vec3 emission_{0.0f};
    BlendMode blend_ = BlendMode::Opaque;
    bool lit_ = true;
    bool twoSided_ = false;
};

}  // namespace engine
