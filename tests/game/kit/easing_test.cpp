/*
 * Checks the easing functions against a table of known values and against rules that hold across
 * curve types. The table test looks up one curve at one input per row. The sweep then goes through
 * the type numbers 0 to 21, testing both ends and, for the in-out group, the join at the middle.
 * The remaining tests cover type numbers outside the enum, the there-and-back ramp and the
 * overshoot argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/kit/easing.h"

namespace {

using QuillonUtilities::EaseType;
using QuillonUtilities::Easing;

struct Point {
    EaseType type;
    float t;
    // May lie outside 0 to 1: the back curves overshoot, so InBack at 0.5 is 0.25 * (2.70158 * 0.5
    // - 1.70158) = -0.0876975.
    float expected;
};

// Values worked out by hand from the curve definitions.
const Point kPoints[] = {
    {EaseType::Linear, 0.3f, 0.3f},
    {EaseType::InQuad, 0.5f, 0.25f},
    {EaseType::OutQuad, 0.5f, 0.75f},
    {EaseType::InOutQuad, 0.25f, 0.125f},
    {EaseType::InOutQuad, 0.75f, 0.875f},
    {EaseType::InCubic, 0.5f, 0.125f},
    {EaseType::OutCubic, 0.5f, 0.875f},
    {EaseType::InOutCubic, 0.25f, 0.0625f},
    {EaseType::InOutCubic, 0.75f, 0.9375f},
    {EaseType::InQuart, 0.5f, 0.0625f},
    {EaseType::OutQuart, 0.5f, 0.9375f},
    {EaseType::InOutQuart, 0.25f, 0.03125f},
    {EaseType::InOutQuart, 0.75f, 0.96875f},
    {EaseType::InQuint, 0.5f, 0.03125f},
    {EaseType::OutQuint, 0.5f, 0.96875f},
    {EaseType::InOutQuint, 0.25f, 0.015625f},
    {EaseType::InOutQuint, 0.75f, 0.984375f},
    {EaseType::InExpo, 0.0f, 0.0f},
    {EaseType::InExpo, 0.5f, 0.03125f},
    {EaseType::OutExpo, 0.5f, 0.96875f},
    {EaseType::OutExpo, 1.0f, 1.0f},
    {EaseType::InOutExpo, 0.25f, 0.015625f},
    {EaseType::InOutExpo, 0.75f, 0.984375f},
    {EaseType::InBack, 0.5f, -0.0876975f},
    {EaseType::OutBack, 0.5f, 1.0876975f},
    {EaseType::InOutBack, 0.25f, -0.04384875f},
    {EaseType::InOutBack, 0.75f, 1.04384875f},
    {EaseType::OutBounce, 0.2f, 0.3025f},
    {EaseType::OutBounce, 0.5f, 0.765625f},
    {EaseType::OutBounce, 0.9f, 0.988125f},
    {EaseType::OutBounce, 0.95f, 0.98453125f},
    {EaseType::InBounce, 0.5f, 0.234375f},
    {EaseType::InOutBounce, 0.25f, 0.1171875f},
    {EaseType::InOutBounce, 0.75f, 0.8828125f},
};

TEST(EasingTest, CurvesByTypeAtKnownPoints) {
    for (const Point& p : kPoints) {
        EXPECT_NEAR(Easing::GetEase(p.t, p.type), p.expected, 1e-5f) << "type " << static_cast<int>(p.type) << " at " << p.t;
    }
}

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndInOutCurvesJoinInTheMiddle) {
    // The bound is the highest type number, so a curve added to the enum is only covered once this
    // is raised.
    for (int i = 0; i <= 21; ++i) {
        const auto type = static_cast<EaseType>(i);
        EXPECT_NEAR(Easing::GetEase(0.0f, type), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(Easing::GetEase(1.0f, type), 1.0f, 1e-6f) << i;
        // Relies on the in-out curves being numbered from InOutQuad upwards.
        if (i >= static_cast<int>(EaseType::InOutQuad)) {
            // A step of 0.0001 may move the result by 0.002, which leaves room for a slope of 20
            // but catches halves that do not meet.
            EXPECT_NEAR(Easing::GetEase(0.4999f, type), Easing::GetEase(0.5f, type), 2e-3f) << i;
        }
    }
}

TEST(EasingTest, AnUnknownTypeReturnsTheInput) {
    // Exact comparison, since the input must come back without any arithmetic done on it.
    EXPECT_EQ(Easing::GetEase(0.37f, static_cast<EaseType>(99)), 0.37f);
    EXPECT_EQ(Easing::GetEase(0.37f, static_cast<EaseType>(-1)), 0.37f);
}

TEST(EasingTest, YoyoGoesThereAndBack) {
    EXPECT_EQ(Easing::Yoyo(0.0f), 0.0f);
    // Quarters are exact in binary, so the ramp can be compared without a tolerance.
    EXPECT_EQ(Easing::Yoyo(0.25f), 0.5f);
    EXPECT_EQ(Easing::Yoyo(0.5f), 1.0f);
    EXPECT_EQ(Easing::Yoyo(0.75f), 0.5f);
    EXPECT_EQ(Easing::Yoyo(1.0f), 0.0f);
}

TEST(EasingTest, BackTakesItsOvershoot) {
    EXPECT_NEAR(Easing::InBack(0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: a cubic
}

}  // namespace
