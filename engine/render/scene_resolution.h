#pragma once
// The size the 3D scene is drawn at before it is scaled up to the screen (the interface, drawn
// afterwards, stays sharp): a software rasteriser's time goes by the pixels it fills, so the
// scene has at most as many as a 540x960 screen, whatever the window's size.
namespace engine {

struct SceneResolution {
    int width = 0;
    int height = 0;
};

inline constexpr long kMaxScenePixels = 540L * 960L;

// The viewport's own size when it has no more pixels than the cap; else the same shape scaled
// down to fit the cap (each side at least 1).
SceneResolution SceneResolutionFor(int viewportWidth, int viewportHeight);

}  // namespace engine
