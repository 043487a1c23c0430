#pragma once
// How far two pictures of the same size are apart, for the screenshot tests that compare a run's
// picture with a committed reference within a tolerance.
#include <algorithm>
#include <cstdlib>
#include <cstddef>

#include "engine/render/image_file.h"

namespace wattway_test {

struct PictureDifference {
    double meanAbs = 0;          // per channel, 0..255
    double fractionChanged = 0;  // pixels with a channel off by more than 48
};

inline PictureDifference ComparePictures(const engine::PixelImage& a, const engine::PixelImage& b) {
    PictureDifference d;
    std::size_t changed = 0;
    double sum = 0;
    const std::size_t pixels = a.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(static_cast<int>(a.rgba[i * 4 + c]) - static_cast<int>(b.rgba[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > 48) ++changed;
    }
    d.meanAbs = sum / static_cast<double>(pixels * 3);
    d.fractionChanged = static_cast<double>(changed) / static_cast<double>(pixels);
    return d;
}

}  // namespace wattway_test
