#pragma once
// PNG files: screenshots out, textures and reference pictures in.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
};

// Writes through a temporary file renamed into place, so a failed write leaves no broken PNG.
bool WritePng(const std::filesystem::path& file, const Image& image);
std::optional<Image> ReadImage(const std::filesystem::path& file);

}  // namespace engine
