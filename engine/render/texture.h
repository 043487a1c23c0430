#pragma once
// An RGBA8 image the renderer samples (uploaded on first use, again after a change). Rows run from
// the top of the image down, as in PNG files.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});

    // Loads a PNG (or any image stb_image reads); logs and returns none when it cannot.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // A two-colour checker of `cells` squares per side, for tests and placeholders.
    static std::shared_ptr<Texture> Checker(int size, int cells, std::uint32_t rgbaA, std::uint32_t rgbaB);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    const std::string& Name() const { return name_; }
    void SetPixels(std::vector<std::uint8_t> rgba);
    std::uint64_t Version() const { return version_; }
    // Smooth (bilinear) sampling, on by default; off for pixel art.
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth) { smooth_ = smooth; ++version_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::string name_;
    bool smooth_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace engine
