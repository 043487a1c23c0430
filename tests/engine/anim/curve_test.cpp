/*
 * Checks how a curve turns a time into a value: a cubic Hermite blend between two keys, and the
 * nearest key's value outside them. Keys may come in any order, from code or from a settings
 * object. Bad settings are noted in the reader, so a caller asks it for errors after Read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/anim/curve.h"
#include "engine/platform/settings_reader.h"

using namespace engine;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // A rise with zero slopes at both ends is smoothstep.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Smoothstep is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(ease.Evaluate(-3), 0.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(7), 1.0f);

    const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);

    // Tangents are slopes per unit of time: a segment of length 2 scales them.
    const AnimationCurve bump({{0, 0, 0, 4}, {2, 0, -4, 0}});
    const float s = 0.5f, dt = 2;
    // Both keys have value 0, so just the two tangent terms remain: 0.125 * 2 * 4 + -0.125 * 2 *
    // -4 = 2.
    const float expected = (s * s * s - 2 * s * s + s) * dt * 4 + (s * s * s - s * s) * dt * -4;
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), expected);

    // Keys out of order are sorted; an infinite tangent steps.
    const AnimationCurve steps({{1, 5, 0, 0}, {0, 1, 0, std::numeric_limits<float>::infinity()}});
    EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.0f), 5.0f);

    // A curve without keys is 0, and a single key gives its value at other times too.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 3, 0, 0}}).Evaluate(0.0f), 3.0f);
}

TEST(AnimationCurve, ReadsItsKeysFromASettingsObject) {
    const auto json = nlohmann::json::parse(R"({"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0, "outTangent": 1}]})");
    SettingsReader r(json, "curve.json");
    AnimationCurve c;
    c.Read(r);
    ASSERT_EQ(c.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_FALSE(r.HadErrors());

    const auto bad = nlohmann::json::parse(R"({"keys": [{"time": "soon"}]})");
    SettingsReader rb(bad, "curve.json");
    AnimationCurve cb;
    cb.Read(rb);
    EXPECT_TRUE(rb.HadErrors());
}
