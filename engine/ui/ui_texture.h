#pragma once
// A picture the interface draws from, kept in memory. Drawing backends upload it and upload it
// again when its version changes (the glyph atlas grows its pages this way).
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class UiTexture {
public:
    enum class Format { Alpha8, Rgba8 };

    UiTexture(int width, int height, Format format);
    // One opaque white pixel: what plain-colour images draw with.
    static const std::shared_ptr<UiTexture>& White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Format::Alpha8 ? 1 : 4; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() { ++version_; return pixels_; }
    // Unique for the run, so backends can key their uploads on it.
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    int width_;
    int height_;
    Format format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
