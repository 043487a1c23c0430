#pragma once
// A region of a texture that an image shows, with an optional border for nine-slice drawing.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_types.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<UiTexture> texture;
    UiRect uv{{0, 0}, {1, 1}};   // texture coordinates, (0, 0) at the picture's upper left, v down
    glm::vec2 pixelSize{0, 0};   // the region's size in texture pixels
    glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in texture pixels, for nine-slice

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<UiTexture> texture, std::string name);
    // A PNG file; none and a log line naming the file when it cannot be read.
    static std::shared_ptr<Sprite> LoadPng(const std::filesystem::path& file);
    // A white rounded rectangle (tinted by the image colour) whose corners are the nine-slice border.
    static std::shared_ptr<Sprite> RoundedRect(int radius);
    // A white disc of this diameter.
    static std::shared_ptr<Sprite> Disc(int diameter);
};

}  // namespace engine
