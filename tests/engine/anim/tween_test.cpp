/*
 * Checks tweens, shakes and sequences, which are routines that a component starts and the scene's
 * frames carry on. StartRoutine runs a routine up to its first wait, so a tween without length is
 * finished when the call returns, while a longer one moves on with each RunFrame. Stopping the
 * component's routines leaves the target where it is. A shake draws its jolts from the random
 * source it is given, so the seed decides its path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/sequence.h"
#include "engine/anim/shake.h"
#include "engine/anim/tween.h"
#include "engine/core/euler.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Routines are started on a component, so the tests need one, even if it does nothing.
class Host : public Component {};

// The members are initialised from top to bottom and each is made from one above it, so their
// order matters.
struct TweenFixture {
    Scene scene;
    GameObject& object = scene.CreateObject("Target");
    Host& host = object.AddComponent<Host>();
    Transform& t = object.GetTransform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
};

void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Tween, DurationZeroSetsEveryKindsEndValueAtOnce) {
    TweenFixture f;
    int completed = 0;
    TweenOptions zero{.duration = 0.0f, .onComplete = [&] { ++completed; }};
    f.host.StartRoutine(MoveTo(f.t, {1, 2, 3}, zero));
    ExpectVec(f.t.Position(), {1, 2, 3});
    f.host.StartRoutine(ScaleTo(f.t, {2, 2, 2}, zero));
    ExpectVec(f.t.LocalScale(), {2, 2, 2});
    f.host.StartRoutine(RotateTo(f.t, {0, 90, 0}, zero));
    // Forward is +Z without rotation; a turn of 90 degrees about Y brings it to +X.
    ExpectVec(f.t.Forward(), {1, 0, 0});
    float alpha = 1;
    f.host.StartRoutine(FadeTo(alpha, 0.25f, zero, [&](float a) { alpha = a; }));
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    glm::vec4 color{1};
    // A negative duration acts like zero. This tween has no onComplete, hence four completions for
    // five tweens.
    f.host.StartRoutine(ColorTo(color, {0, 1, 0, 1}, {.duration = -1}, [&](glm::vec4 c) { color = c; }));
    EXPECT_EQ(color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(completed, 4);
}

TEST(Tween, ReachesTheEndExactlyAtItsDurationThroughTheEase) {
    TweenFixture f;
    std::vector<float> seen;
    bool done = false;
    f.host.StartRoutine(ValueTo(0, 10, {.duration = 0.1f, .ease = [](float t) { return t * t; }, .onComplete = [&] { done = true; }},
                                [&](float v) { seen.push_back(v); }));
    f.Frames(10);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(seen.back(), 10.0f);
    EXPECT_NEAR(seen[3], 10.0f * 0.25f, 0.05f);  // three frames in: t = 0.5, eased 0.25
    EXPECT_TRUE(done);
    EXPECT_EQ(seen.size(), 7u);  // start, then six frames of 1/60 s
}

TEST(Tween, UnscaledTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
    TweenFixture f;
    f.scene.SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    f.host.StartRoutine(ValueTo(0, 1, {.duration = 0.5f}, [&](float v) { scaled = v; }));
    f.host.StartRoutine(ValueTo(0, 1, {.duration = 0.5f, .time = TweenTime::Unscaled}, [&](float v) { unscaled = v; }));
    // 40 frames are about 0.67 s, enough for the half-second tween that ignores the time scale.
    f.Frames(40);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST(Tween, StoppingTheOwnersRoutinesStopsItWhereItIs) {
    TweenFixture f;
    f.host.StartRoutine(LocalMoveTo(f.t, {6, 0, 0}, {.duration = 1.0f}));
    f.Frames(30);
    f.host.StopAllRoutines();
    const float x = f.t.LocalPosition().x;
    // Half of the second has passed, so about half of the 6 units. The later exact comparison
    // shows that not one more step was taken.
    EXPECT_NEAR(x, 3.0f, 0.15f);
    f.Frames(60);
    EXPECT_EQ(f.t.LocalPosition().x, x);
}

TEST(Shake, ReturnsToWhereItWasAndIsTheSameForTheSameSeed) {
    auto run = [](std::uint64_t seed) {
        TweenFixture f;
        f.scene.Random().Seed(seed);
        // Starting away from the origin tells a return to the start from a return to zero.
        f.t.SetLocalPosition({5, 5, 5});
        std::vector<glm::vec3> path;
        f.host.StartRoutine(ShakePosition(f.t, {.duration = 0.2f, .strength = glm::vec3(2.5f), .vibrato = 50, .randomness = 90,
                                                .fadeOut = true, .time = TweenTime::Unscaled},
                                          f.scene.Random()));
        // 20 frames outlast the 0.2 s shake, so the last position is the one at rest.
        for (int i = 0; i < 20; ++i) {
            f.scene.RunFrame();
            path.push_back(f.t.LocalPosition());
        }
        return path;
    };
    const auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    ExpectVec(a.back(), {5, 5, 5});
    float furthest = 0;
    for (glm::vec3 p : a) furthest = std::max(furthest, glm::length(p - glm::vec3(5)));
    EXPECT_GT(furthest, 0.5f);
    // The strength limits each axis by itself, so the furthest point is the corner of a cube: 2.5
    // * √3, about 4.33.
    EXPECT_LE(furthest, 2.5f * std::sqrt(3.0f) + 1e-3f);
}

TEST(Shake, OffsetsFadeOutAndEndAtZero) {
    RandomSource random(3);
    const auto offsets = ShakeOffsets({.duration = 1.0f, .strength = glm::vec3(1), .vibrato = 10, .randomness = 0, .fadeOut = true}, random);
    // 10 jolts a second for one second give 10 offsets, the last of them the return to zero.
    ASSERT_EQ(offsets.size(), 10u);
    EXPECT_EQ(offsets.back(), glm::vec3(0));
    for (std::size_t i = 1; i + 1 < offsets.size(); ++i) EXPECT_LT(glm::length(offsets[i]), glm::length(offsets[i - 1]) + 1e-5f);
    // With no randomness each jolt goes straight back the way the last came.
    EXPECT_NEAR(glm::dot(glm::normalize(offsets[0]), glm::normalize(offsets[1])), -1.0f, 1e-4f);
}

TEST(Sequence, PlaysItsStepsInOrderEachFromWhereTheLastLeftOff) {
    TweenFixture f;
    std::vector<std::string> log;
    Sequence wiggle;
    // Each step is a lambda that makes its tween when its turn comes, so the second turn starts
    // from the rotation the first one left.
    wiggle.Append([&] { return RotateTo(f.t, {0, 0, 15}, {.duration = 0.1f}); })
        .AppendCallback([&] { log.push_back("at +15 " + std::to_string(static_cast<int>(std::lround(EulerFromQuat(f.t.LocalRotation()).z)))); })
        .Append([&] { return RotateTo(f.t, {0, 0, -15}, {.duration = 0.15f}); })
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("end"); });
    f.host.StartRoutine(wiggle.Play());
    // The first turn takes 6 frames, so by the eighth its callback has run and the second turn is
    // under way.
    f.Frames(8);
    EXPECT_EQ(log, (std::vector<std::string>{"at +15 15"}));
    f.Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"at +15 15", "end"}));
    // The angles are read back as 0 to 360, so -15 appears as 345.
    EXPECT_NEAR(EulerFromQuat(f.t.LocalRotation()).z, 345.0f, 1e-3f);
}
