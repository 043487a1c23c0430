#pragma once
// A text in the 3D scene: a label over a device, a price on a stand. The string is laid out like
// a screen text (fallback fonts, kerning, line breaks, nine alignments), baked once into a picture
// of its own, and drawn as one quad with the transparent objects. It either faces the camera
// (a billboard at the object's position) or lies in the object's XY plane, reading along +X with
// +Y up, seen from either side.
//
//   auto& label = object.AddComponent<engine::WorldText>();
//   label.SetFont(font);
//   label.SetText("100");
//   label.SetFontSize(0.5f);                        // world units per em
//   label.SetAlignment(engine::TextAnchor::LowerCenter);  // the object's origin sits there
//
// The picture is baked again only when the string, the font, the alignment or the sharpness
// changes; colour and size changes only change the quad. Scale: the object's lossy X scale multiplies the size.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "engine/render/transient_renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_types.h"

namespace engine {

enum class TextFacing { Camera, Fixed };

class WorldText : public TransientRenderer {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float worldUnitsPerEm) { fontSize_ = worldUnitsPerEm; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) {
        if (a != alignment_) alignment_ = a, dirty_ = true;
    }
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    TextFacing Facing() const { return facing_; }
    void SetFacing(TextFacing facing) { facing_ = facing; }
    // Pixels per em of the baked picture: more is sharper up close and costs memory.
    int PixelsPerEm() const { return pixelsPerEm_; }
    void SetPixelsPerEm(int pixels);

    // The baked picture (white, coverage in alpha); none while there is nothing to draw.
    const std::shared_ptr<Texture>& Picture() const;
    // How often the picture was baked, for tests of the cache.
    int BakeCount() const { return bakeCount_; }
    // The quad's size in world units (before the object's scale), zero while nothing is drawn.
    glm::vec2 Size() const;

    Bounds WorldBounds() const override;
    void AppendGeometry(const Camera& camera, std::vector<TransientVertex>& vertices, std::vector<std::uint32_t>& indices) const override;

protected:
    void Awake() override;

private:
    void Bake() const;
    // The quad's corners in the text's plane (world units, +Y up), relative to the origin.
    glm::vec2 QuadMin() const;
    glm::vec2 QuadMax() const;
    float Scale() const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    glm::vec4 color_{1.0f};
    TextFacing facing_ = TextFacing::Camera;
    int pixelsPerEm_ = 64;

    // The bake: picture and where its pixels lie in layout pixels (y down from the anchor).
    mutable bool dirty_ = true;
    mutable std::shared_ptr<Texture> picture_;
    mutable glm::vec2 pixelMin_{0.0f};
    mutable glm::vec2 pixelSize_{0.0f};
    mutable int bakeCount_ = 0;
};

}  // namespace engine
