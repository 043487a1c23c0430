/*
 * Takes each texture's id from one atomic counter, so ids differ even across threads, and sizes
 * its zeroed pixels by format.
 */
#include "engine/ui/ui_texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

UiTexture::UiTexture(int width, int height, Format format)
    : width_(width), height_(height), format_(format),
      pixels_(static_cast<std::size_t>(width) * height * (format == Format::Alpha8 ? 1 : 4), 0),
      id_(nextTextureId++) {}

const std::shared_ptr<UiTexture>& UiTexture::White() {
    // Built on the first call, once even when threads race for it.
    static const std::shared_ptr<UiTexture> white = [] {
        auto t = std::make_shared<UiTexture>(1, 1, Format::Rgba8);
        t->MutablePixels().assign(4, 255);
        return t;
    }();
    return white;
}

}  // namespace engine
