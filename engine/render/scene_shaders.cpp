/*
 * Builds GLSL ES source by putting a header of 0/1 switches before one of two fixed bodies. The
 * vertex stage reduces light, emission and fog to a multiplier and an addend, and the fragment
 * stage applies them to the texture. Both stages of a program must come from the same variant,
 * because the switches decide which values pass between them.
 */
#include "engine/render/scene_shaders.h"

namespace engine {
namespace {

std::string Header(SceneShaderVariant v) {
    // GLSL wants the version line before anything else, so the header leads. The switches are
    // defined even when off, since the bodies test them with #if, not #ifdef.
    std::string s = "#version 300 es\n";
    s += std::string("#define LIT ") + (v.lit ? "1" : "0") + "\n";
    s += std::string("#define TEXTURED ") + (v.textured ? "1" : "0") + "\n";
    s += std::string("#define TWO_SIDED ") + (v.twoSided ? "1" : "0") + "\n";
    return s;
}

// Soft "toy" light: wrapped diffuse (no black terminator), a sky/ground tint on the ambient light,
// a faint plastic highlight. A face's colour is texture * mul.rgb + add (without a texture, the
// sum itself), fog and emission folded in: mix(fog, base * scale + highlight + emission, f).
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uClipFromWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
out vec4 vFront;
#if TEXTURED
out vec3 vFrontAdd;
out vec2 vUv;
#endif
#if TWO_SIDED
out vec4 vBack;
#if TEXTURED
out vec3 vBackAdd;
#endif
#endif
void Shade(vec3 n, vec3 toEye, vec4 base, float fog, out vec4 mul, out vec3 add) {
    vec3 scale = vec3(1.0);
    vec3 highlight = vec3(0.0);
#if LIT
    vec3 l = -uLightDirection;
    float wrap = clamp(dot(n, l) * 0.6 + 0.4, 0.0, 1.0);
    wrap *= wrap;
    float sky = 0.85 + 0.15 * n.y;
    vec3 h = normalize(normalize(toEye) + l);
    // x^40 by squaring: a software rasteriser's pow is a long polynomial.
    float x = max(dot(n, h), 0.0);
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x32 = x8 * x8 * x8 * x8;
    highlight = uLightColor * (x32 * x8 * 0.12 * step(0.0, dot(n, l)));
    scale = uAmbient * sky + uLightColor * wrap;
#endif
    mul = vec4(base.rgb * scale * fog, base.a);
    add = (highlight + uEmission) * fog + uFogColor * (1.0 - fog);
}
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec3 toEye = uCameraPosition - world.xyz;
    vec4 base = uColor * aColor;
    float f = 1.0;
    if (uFogMode != 0) {
        float d = length(toEye);
        if (uFogMode == 1) f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
    }
    f = clamp(f, 0.0, 1.0);
    vec3 n = vec3(0.0);
#if LIT
    vec3 normal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    n = length(normal) > 1e-5 ? normalize(normal) : normalize(toEye);
#endif
    vec4 mul;
    vec3 add;
    Shade(n, toEye, base, f, mul, add);
#if TEXTURED
    vFront = mul;
    vFrontAdd = add;
    vUv = aUv;
#else
    vFront = vec4(mul.rgb + add, mul.a);
#endif
#if TWO_SIDED
    Shade(-n, toEye, base, f, mul, add);
#if TEXTURED
    vBack = mul;
    vBackAdd = add;
#else
    vBack = vec4(mul.rgb + add, mul.a);
#endif
#endif
    gl_Position = uClipFromWorld * world;
}
)";

// GLSL ES gives fragment shaders no default float precision, hence the precision line. Clamping
// waits until after the addend, as the multiplier may exceed 1: texel 0.5 * 1.6 + 0.1 = 0.9 is
// still in range. The addend leaves alpha alone.
const char* kFragmentBody = R"(
precision highp float;
in vec4 vFront;
#if TEXTURED
in vec3 vFrontAdd;
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if TWO_SIDED
in vec4 vBack;
#if TEXTURED
in vec3 vBackAdd;
#endif
#endif
out vec4 fragColor;
void main() {
#if TWO_SIDED
    vec4 mul = gl_FrontFacing ? vFront : vBack;
#else
    vec4 mul = vFront;
#endif
#if TEXTURED
#if TWO_SIDED
    vec3 add = gl_FrontFacing ? vFrontAdd : vBackAdd;
#else
    vec3 add = vFrontAdd;
#endif
    vec4 t = texture(uTexture, vUv);
    fragColor = clamp(vec4(t.rgb * mul.rgb + add, t.a * mul.a), 0.0, 1.0);
#else
    fragColor = clamp(mul, 0.0, 1.0);
#endif
}
)";

}  // namespace

// Diffuse light is (0.6 * dot + 0.4) squared, so a surface edge-on to the light still gets 0.16 of
// it, and it reaches zero at a dot of -2/3. Linear fog from 0 to 300 leaves f = 0.75 at distance
// 75. A normal too short to normalize is replaced by the direction to the eye. Two-sided variants
// shade again with the normal reversed. Without a texture the addend is summed in here, which
// saves interpolating it separately.
std::string SceneVertexShader(SceneShaderVariant variant) { return Header(variant) + kVertexBody; }

std::string SceneFragmentShader(SceneShaderVariant variant) { return Header(variant) + kFragmentBody; }

}  // namespace engine
