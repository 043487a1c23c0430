#pragma once
// The 3D scene's shaders, one variant for each kind of material: a software rasteriser pays for
// every instruction and every interpolated value of a fragment shader at each pixel, and for both
// sides of a branch, so each variant carries only what its materials use. Light, emission, the
// material's colour and fog are worked out per vertex; a fragment multiplies in its texture (if
// any) and picks its face's side (if the material shows both). Engine internal.
#include <string>

namespace engine {

struct SceneShaderVariant {
    bool lit = true;
    bool textured = false;
    bool twoSided = false;

    // 0..7, for tables of variants.
    int Index() const { return (lit ? 1 : 0) | (textured ? 2 : 0) | (twoSided ? 4 : 0); }
    static SceneShaderVariant FromIndex(int index) { return {(index & 1) != 0, (index & 2) != 0, (index & 4) != 0}; }
    static constexpr int kCount = 8;
};

std::string SceneVertexShader(SceneShaderVariant variant);
std::string SceneFragmentShader(SceneShaderVariant variant);

}  // namespace engine
