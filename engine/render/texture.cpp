/*
 * Keeps an image as RGBA8 bytes in memory and guarantees that the buffer holds exactly width x
 * height x 4 bytes. The constructor and SetPixels both enforce that size, and Load and Checker go
 * through the constructor. A version number rises with each accepted change, so a holder of an
 * older number can tell its copy is stale.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/image_file.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {
    if (width_ <= 0 || height_ <= 0 || rgba_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        Log::Error("texture " + name_ + ": pixel data does not match " + std::to_string(width_) + "x" + std::to_string(height_) +
                   "; a white pixel is used");
        // Falling back to 1x1 keeps the size rule true, so readers of Pixels() need no check of
        // their own.
        width_ = height_ = 1;
        rgba_ = {255, 255, 255, 255};
    }
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    auto image = ReadImage(file);
    if (!image) return nullptr;
    return std::make_shared<Texture>(image->width, image->height, std::move(image->rgba), file.filename().string());
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, std::uint32_t a, std::uint32_t b) {
    size = size > 0 ? size : 1;
    cells = cells > 0 ? cells : 1;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads the cells evenly: with size 8 and cells 2, x = 3
            // gives 6 / 8 = 0 and x = 4 gives 8 / 8 = 1.
            const bool odd = ((x * cells / size) + (y * cells / size)) % 2 != 0;
            const std::uint32_t c = odd ? b : a;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            // Colours are packed with red in the top byte: 0xFF000080 is red with alpha 128.
            p[0] = static_cast<std::uint8_t>(c >> 24);
            p[1] = static_cast<std::uint8_t>(c >> 16);
            p[2] = static_cast<std::uint8_t>(c >> 8);
            p[3] = static_cast<std::uint8_t>(c);
        }
    }
    return std::make_shared<Texture>(size, size, std::move(px), "checker");
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        Log::Error("texture " + name_ + ": new pixels do not match its size; left as it was");
        return;
    }
    rgba_ = std::move(rgba);
    ++version_;
}

}  // namespace engine
