#pragma once
// Easing curves for lerps: each maps progress t (normally 0..1) to an eased value, 0 at 0 and 1
// at 1. The Back curves overshoot by `s` (1.70158 gives the usual 10% overshoot).
#include <cstdint>

namespace QuillonUtilities {

enum class EaseType : std::int32_t {
    Linear = 0,
    InQuad = 1,
    InCubic = 2,
    InQuart = 3,
    InQuint = 4,
    InExpo = 5,
    InBack = 6,
    InBounce = 7,
    OutQuad = 8,
    OutCubic = 9,
    OutQuart = 10,
    OutQuint = 11,
    OutExpo = 12,
    OutBack = 13,
    OutBounce = 14,
    InOutQuad = 15,
    InOutCubic = 16,
    InOutQuart = 17,
    InOutQuint = 18,
    InOutExpo = 19,
    InOutBack = 20,
    InOutBounce = 21,
};

class Easing {
public:
    static constexpr float kBackOvershoot = 1.70158f;

    // Dispatches by type; a value outside the enumeration returns t unchanged.
    static float GetEase(float t, EaseType type);
    // There and back: 0 -> 1 over the first half, 1 -> 0 over the second.
    static float Yoyo(float t);

    static float Linear(float t);
    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InQuart(float t);
    static float OutQuart(float t);
    static float InOutQuart(float t);
    static float InQuint(float t);
    static float OutQuint(float t);
    static float InOutQuint(float t);
    static float InExpo(float t);
    static float OutExpo(float t);
    static float InOutExpo(float t);
    static float InBack(float t, float s = kBackOvershoot);
    static float OutBack(float t, float s = kBackOvershoot);
    static float InOutBack(float t, float s = kBackOvershoot);
    static float InBounce(float t);
    static float OutBounce(float t);
    static float InOutBounce(float t);
};

}  // namespace QuillonUtilities
