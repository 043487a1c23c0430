/*
 * Computes the easing curves from a few base shapes. An Out curve is its In curve turned about the
 * centre, 1 - f(1 - t), and an InOut curve joins the two at half size, meeting at 0.5. GetEase
 * picks a curve by its enumerator. Nothing clamps t, so the caller keeps it within range.
 */
#include "game/kit/easing.h"

#include <cmath>

namespace QuillonUtilities {
namespace {

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

float In(float t, int n) { return Pow(t, n); }
// For n = 2 and t = 0.25 this gives 1 - 0.75 * 0.75 = 0.4375, where In gives 0.0625.
float Out(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOut(float t, int n) {
    // 2^(n-1) t^n below the middle, mirrored above it.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(2.0f - 2.0f * t, n) / 2.0f;
}

}  // namespace

float Easing::Linear(float t) { return t; }
float Easing::InQuad(float t) { return In(t, 2); }
float Easing::OutQuad(float t) { return Out(t, 2); }
float Easing::InOutQuad(float t) { return InOut(t, 2); }
float Easing::InCubic(float t) { return In(t, 3); }
float Easing::OutCubic(float t) { return Out(t, 3); }
float Easing::InOutCubic(float t) { return InOut(t, 3); }
float Easing::InQuart(float t) { return In(t, 4); }
float Easing::OutQuart(float t) { return Out(t, 4); }
float Easing::InOutQuart(float t) { return InOut(t, 4); }
float Easing::InQuint(float t) { return In(t, 5); }
float Easing::OutQuint(float t) { return Out(t, 5); }
float Easing::InOutQuint(float t) { return InOut(t, 5); }

// The power alone would give 1/1024 at t = 0, so that end is returned exactly; OutExpo does the
// same at t = 1.
float Easing::InExpo(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float Easing::OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float Easing::InOutExpo(float t) {
    // Both ends need the exact return here, as the formulas would miss them by 1/2048.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
}

// The bracket is negative while t < s / (s + 1), about 0.63 by default, so the curve first dips
// below 0: t = 0.5 gives about -0.088.
float Easing::InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float Easing::OutBack(float t, float s) {
    const float u = 1.0f - t;
    return 1.0f - u * u * ((s + 1.0f) * u - s);
}
// Each half is scaled by a half, and the overshoot with it: about 5% at either end with the
// default s.
float Easing::InOutBack(float t, float s) {
    if (t < 0.5f) {
        const float v = 2.0f * t;
        return v * v * ((s + 1.0f) * v - s) / 2.0f;
    }
    const float u = 2.0f - 2.0f * t;
    return (1.0f - u * u * ((s + 1.0f) * u - s)) / 2.0f + 0.5f;
}

// Four parabolas of equal steepness. As n is d squared, each reaches 1 just where the next begins,
// at 1/d, 2/d and 2.5/d, and the last at t = 1. The added constants are the low points of the
// bounces: 0.75, 0.9375 and 0.984375.
float Easing::OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float Easing::InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
// The first half plays InBounce at double speed, the second OutBounce; both give 0.5 in the
// middle.
float Easing::InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : OutBounce(2.0f * t - 1.0f) / 2.0f + 0.5f;
}

// Ends at 0, unlike the other curves, and has no EaseType, so GetEase cannot select it.
float Easing::Yoyo(float t) { return t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t; }

// The Back curves run with the default overshoot here; another value needs a direct call.
float Easing::GetEase(float t, EaseType type) {
    switch (type) {
        case EaseType::Linear: return Linear(t);
        case EaseType::InQuad: return InQuad(t);
        case EaseType::InCubic: return InCubic(t);
        case EaseType::InQuart: return InQuart(t);
        case EaseType::InQuint: return InQuint(t);
        case EaseType::InExpo: return InExpo(t);
        case EaseType::InBack: return InBack(t);
        case EaseType::InBounce: return InBounce(t);
        case EaseType::OutQuad: return OutQuad(t);
        case EaseType::OutCubic: return OutCubic(t);
        case EaseType::OutQuart: return OutQuart(t);
        case EaseType::OutQuint: return OutQuint(t);
        case EaseType::OutExpo: return OutExpo(t);
        case EaseType::OutBack: return OutBack(t);
        case EaseType::OutBounce: return OutBounce(t);
        case EaseType::InOutQuad: return InOutQuad(t);
        case EaseType::InOutCubic: return InOutCubic(t);
        case EaseType::InOutQuart: return InOutQuart(t);
        case EaseType::InOutQuint: return InOutQuint(t);
        case EaseType::InOutExpo: return InOutExpo(t);
        case EaseType::InOutBack: return InOutBack(t);
        case EaseType::InOutBounce: return InOutBounce(t);
    }
    return t;
}

}  // namespace QuillonUtilities
