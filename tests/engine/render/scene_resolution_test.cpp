// The 3D scene's drawn size: the window's own up to the pixel cap, the same shape below it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/scene_resolution.h"

namespace {

using engine::kMaxScenePixels;
using engine::SceneResolutionFor;

TEST(SceneResolution, ViewportsWithinTheCapAreDrawnAtTheirOwnSize) {
    for (const auto& [w, h] : {std::pair{540, 960}, {1, 1}, {90, 160}, {960, 540}}) {
        const auto r = SceneResolutionFor(w, h);
        EXPECT_EQ(r.width, w) << w << "x" << h;
        EXPECT_EQ(r.height, h) << w << "x" << h;
    }
}

TEST(SceneResolution, BiggerViewportsKeepTheirShapeWithinTheCap) {
    struct Case {
        int w, h;
    };
    // Portrait phones, a landscape letterbox's content, a shape that is not 9:16, an extreme strip.
    for (const Case c : {Case{1080, 1920}, {720, 1280}, {1440, 2560}, {1000, 1778}, {2000, 700}, {100000, 6}}) {
        const auto r = SceneResolutionFor(c.w, c.h);
        EXPECT_LE(static_cast<long>(r.width) * r.height, kMaxScenePixels) << c.w << "x" << c.h;
        EXPECT_GE(r.width, 1);
        EXPECT_GE(r.height, 1);
        EXPECT_LT(r.width, c.w);
        // Within a pixel of the viewport's shape on each side, and no more than a row or column short of the cap.
        EXPECT_NEAR(static_cast<double>(r.width) / c.w, static_cast<double>(r.height) / c.h, 1.0 / std::min(r.width, r.height))
            << c.w << "x" << c.h;
        EXPECT_GT(static_cast<long>(r.width + 1) * (r.height + 1), kMaxScenePixels) << c.w << "x" << c.h;
    }
    const auto phone = SceneResolutionFor(1080, 1920);
    EXPECT_EQ(phone.width, 540);
    EXPECT_EQ(phone.height, 960);
}

}  // namespace
