/*
 * Moves 8-bit RGBA pictures between memory and PNG files through stb, reporting failure with a log
 * line and a false or empty result. Both directions use four channels and rows without padding, so
 * a picture takes width * height * 4 bytes.
 */
#include "engine/render/image_file.h"

#include <system_error>

// Our own copies of the stb functions, static to this file, so no other user of stb clashes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::filesystem::path& file, const PixelImage& image) {
    // stb goes by the dimensions alone and would read past the end of a short vector. A 2 x 3
    // image must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("cannot write " + file.string() + ": the image is empty or its size is wrong");
        return false;
    }
    std::filesystem::path tmp = file;
    // Appending to the full name keeps the temporary in the target's own directory, so the rename
    // does not have to cross file systems.
    tmp += ".tmp";
    const std::string tmpName = tmp.string();
    if (!stbi_write_png(tmpName.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("cannot write " + file.string());
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Log::Error("cannot write " + file.string() + ": " + ec.message());
        // This reuses `ec`, so the rename's message has to be logged first.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<PixelImage> ReadImage(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    const std::string name = file.string();
    // The final 4 makes stb convert to RGBA; `channels` receives the file's own count and plays no
    // part in the size below.
    unsigned char* data = stbi_load(name.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("cannot read image " + name + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error"));
        return std::nullopt;
    }
    PixelImage image{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

}  // namespace engine
