#pragma once
// PNG files: screenshots out, textures and reference pictures in.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// Named apart from the interface's Image component: two classes of one name in one namespace break the program.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
};

// Writes through a temporary file renamed into place, so a failed write leaves no broken PNG.
bool WritePng(const std::filesystem::path& file, const PixelImage& image);
std::optional<PixelImage> ReadImage(const std::filesystem::path& file);

}  // namespace engine
