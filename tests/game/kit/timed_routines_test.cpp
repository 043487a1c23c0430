// The kit's timed routines, started on a component and followed frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/kit/component_extentsions.h"
#include "game/kit/my_coroutine.h"
#include "game/kit/vell_utilities.h"
#include "kit_scene.h"
#include "tests/support/routine_cases.h"

namespace {

using kit_test::KitScene;
using QuillonUtilities::ComponentExtentsions;
using QuillonUtilities::GameEvent;
using QuillonUtilities::MyCoroutine;
using QuillonUtilities::VellUtilities;

// A scene plus everything a case may touch: a flag and a counter for conditions, events of three
// shapes to wait on, and a handle for stopping a routine from a later step.
struct Fixture : KitScene {
    bool flag = false;
    int count = 0;
    GameEvent<> plain;
    GameEvent<int> withInt;
    GameEvent<int, std::string> withTwo;
    engine::RoutineHandle handle;
    // Makes a callback that journals a text with the frame in which it runs. It captures the
    // fixture by pointer, so the fixture must stay in place while routines are alive.
    std::function<void()> Noting(std::string what) {
        return [this, what] { Note(what); };
    }
};

using Step = std::function<void(Fixture&)>;

// One row of the table. The defaults let a row name just the fields it needs, and designated
// initialisers must follow the order of declaration.
struct Case {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* id;
    Step start = {};
    std::map<int, Step> before = {};  // before frame n runs
    int frames = 4;
    float timeScale = 1.0f;
    // Left empty, it demands that nothing is journaled, which is how the "never fires" cases are
    // expressed.
    std::vector<std::string> expected = {};
};

// Built on the first call and kept, so the table is ready whenever the suite's instantiation asks
// for it.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {.id = "DelayWaitsScaledSeconds",
         .start = [](Fixture& f) { ComponentExtentsions::Delay(*f.host, 0.5f, f.Noting("fired")); },
         .frames = 40,
         .expected = {"30: fired"}},
        {.id = "DelayNeverFiresAtTimeScaleZero",
         .start = [](Fixture& f) { ComponentExtentsions::Delay(*f.host, 0.5f, f.Noting("fired")); },
         .frames = 120,
         .timeScale = 0.0f},
        {.id = "UnscaledDelayFiresAtTimeScaleZero",
         .start = [](Fixture& f) { ComponentExtentsions::Delay(*f.host, 0.5f, f.Noting("fired"), false); },
         .frames = 40,
         .timeScale = 0.0f,
         .expected = {"30: fired"}},
        {.id = "DelayFrameCountsFrames",
         .start = [](Fixture& f) { ComponentExtentsions::DelayFrame(*f.host, 3, f.Noting("fired")); },
         .expected = {"3: fired"}},
        {.id = "DelayFrameZeroFiresAtTheFirstStep",
         .start = [](Fixture& f) { ComponentExtentsions::DelayFrame(*f.host, 0, f.Noting("fired")); },
         .expected = {"0: fired"}},
        {.id = "WhileRunsAtOnceThenEachFrameUntilFalse",
         .start =
             [](Fixture& f) {
                 // The body runs within the call and is repeated while it returns true. Calls 1
                 // and 2 return true, call 3 returns false, so the last note is at frame 2
                 // although six frames run.
                 ComponentExtentsions::While(*f.host, [&f] {
                     f.Note("update " + std::to_string(++f.count));
                     return f.count < 3;
                 });
             },
         .frames = 6,
         .expected = {"0: update 1", "1: update 2", "2: update 3"}},
        {.id = "WaitUntilTestsOncePerFrame",
         .start = [](Fixture& f) { ComponentExtentsions::WaitUntil(*f.host, [&f] { return f.flag; }, f.Noting("fired")); },
         .before = {{4, [](Fixture& f) { f.flag = true; }}},
         .frames = 6,
         .expected = {"4: fired"}},
        {.id = "WaitActionIgnoresAFiringBeforeTheWait",
         .start =
             [](Fixture& f) {
                 // Nobody is listening yet, and the event does not remember the raise. Only the
                 // one before frame 3 ends the wait.
                 f.plain.Raise();
                 ComponentExtentsions::WaitAction(*f.host, f.plain, f.Noting("fired"));
             },
         .before = {{3, [](Fixture& f) { f.plain.Raise(); }}},
         .frames = 6,
         .expected = {"3: fired"}},
        {.id = "WaitActionOnAnEventWithAnArgument",
         .start = [](Fixture& f) { ComponentExtentsions::WaitAction(*f.host, f.withInt, f.Noting("fired")); },
         .before = {{2, [](Fixture& f) { f.withInt.Raise(7); }}},
         .expected = {"2: fired"}},
        {.id = "WaitActionOnAnEventWithTwoArguments",
         .start = [](Fixture& f) { ComponentExtentsions::WaitAction(*f.host, f.withTwo, f.Noting("fired")); },
         .before = {{2, [](Fixture& f) { f.withTwo.Raise(7, "seven"); }}},
         .expected = {"2: fired"}},
        {.id = "WaitActionWithoutCallbackJustEnds",
         .start =
             [](Fixture& f) {
                 // The lambda captures nothing and takes the fixture as a parameter. The closure
                 // is a temporary that dies after this statement, so captures would dangle once
                 // the coroutine resumes, while parameters are kept in its frame.
                 f.host->StartRoutine([](Fixture& fx) -> engine::Routine {
                     co_await VellUtilities::WaitAction(fx.plain);
                     fx.Note("after the wait");
                 }(f));
             },
         .before = {{2, [](Fixture& f) { f.plain.Raise(); }}},
         .expected = {"2: after the wait"}},
        {.id = "StoppedDelayNeverFires",
         .start = [](Fixture& f) { f.handle = ComponentExtentsions::Delay(*f.host, 0.5f, f.Noting("fired")); },
         .before = {{10, [](Fixture& f) { f.host->StopRoutine(f.handle); }}},
         .frames = 60},
        {.id = "DelayOnADeactivatedOwnerNeverFires",
         .start = [](Fixture& f) { ComponentExtentsions::Delay(*f.host, 0.5f, f.Noting("fired")); },
         .before = {{10, [](Fixture& f) { f.object->SetActive(false); }}, {11, [](Fixture& f) { f.object->SetActive(true); }}},
         .frames = 60},
        {.id = "DelayOnADestroyedOwnerNeverFires",
         .start = [](Fixture& f) { ComponentExtentsions::WaitUntil(*f.host, [&f] { return f.flag; }, f.Noting("fired")); },
         .before = {{2, [](Fixture& f) { f.scene.DestroyImmediate(*f.host); }}, {3, [](Fixture& f) { f.flag = true; }}},
         .frames = 6},
    };
    return cases;
}

class KitRoutines : public ::testing::TestWithParam<Case> {};

// Plays one row and compares the whole journal, so a callback that comes too early, too late or
// twice fails as surely as one that is missing.
TEST_P(KitRoutines, Journal) {
    const Case& c = GetParam();
    Fixture f;
    wattway_test::RunRoutineCase(c, f);
    EXPECT_EQ(f.journal, c.expected);
    // Also holds for cases in which the wait never involved an event: the three counts are simply
    // 0.
    EXPECT_EQ(f.plain.Count() + f.withInt.Count() + f.withTwo.Count(), 0u) << "a finished wait stops listening";
}

INSTANTIATE_TEST_SUITE_P(Table, KitRoutines, ::testing::ValuesIn(Cases()), [](const auto& info) { return std::string(info.param.id); });

// Starts the lerp during frame 1's updates, so its first step sees a whole frame's time.
std::vector<float> RecordLerp(KitScene& k, float duration, bool isScalable, int frames, std::function<void(float)> extra = {}) {
    // Shared with the callback, which lives as long as the routine. At time scale 0 the routine is
    // still running when this function returns, so a plain local would be left dangling.
    auto values = std::make_shared<std::vector<float>>();
    k.scene.FrameQueue().Add([&k, values, duration, isScalable, extra] {
        ComponentExtentsions::FloatLerp(*k.host, duration, [values, extra](float p) {
            values->push_back(p);
            // Runs after the value is stored, so a callback that stops the routine still leaves
            // its last value in the list.
            if (extra) extra(p);
        }, isScalable);
    });
    k.Run(frames);
    return *values;
}

TEST(FloatLerp, ReportsTheElapsedFractionEachFrameAndEndsWithExactlyOne) {
    KitScene k;
    const std::vector<float> v = RecordLerp(k, 0.3f, true, 40);
    ASSERT_GE(v.size(), 3u);
    // One frame of 1/60 s out of 0.3 s is 1/18, about 0.056.
    EXPECT_FLOAT_EQ(v.front(), (1.0f / 60.0f) / 0.3f);
    // Leaves out the last two entries, the raw fraction past the end and the closing 1, as they
    // break the rising pattern below 1.
    for (std::size_t i = 0; i + 2 < v.size(); ++i) {
        EXPECT_LE(v[i], 1.0f) << i;
        EXPECT_LT(v[i], v[i + 1]) << i;
    }
    EXPECT_GT(v[v.size() - 2], 1.0f) << "the frame that passes the duration reports the raw fraction";
    EXPECT_EQ(v.back(), 1.0f);
    // One call per frame until the last frame, which calls twice: about 0.3 s of frames.
    EXPECT_NEAR(static_cast<double>(v.size()), 0.3 * 60 + 2, 1.0);
    // The routine has to leave the scheduler, not merely stop calling back.
    EXPECT_EQ(k.scene.Routines().Count(), 0u);
}

// The scaled lerp still calls back once per frame, but with a time step of 0 the fraction stays at
// 0 and the routine does not end. The unscaled one runs on real time and finishes within its 40
// frames.
TEST(FloatLerp, StandsStillAtTimeScaleZeroUnlessUnscaled) {
    KitScene k;
    k.scene.SetTimeScale(0.0f);
    const std::vector<float> scaled = RecordLerp(k, 0.3f, true, 30);
    EXPECT_EQ(scaled.size(), 30u);
    for (float p : scaled) EXPECT_EQ(p, 0.0f);

    KitScene u;
    u.scene.SetTimeScale(0.0f);
    const std::vector<float> unscaled = RecordLerp(u, 0.3f, false, 40);
    ASSERT_FALSE(unscaled.empty());
    EXPECT_EQ(unscaled.back(), 1.0f);
    EXPECT_EQ(u.scene.Routines().Count(), 0u);
}

// A zero or negative duration used to divide by zero and, with the clock stopped, never end.
TEST(FloatLerp, NonPositiveDurationReportsOneAtOnceAndEnds) {
    for (float duration : {0.0f, -1.0f}) {
        KitScene k;
        k.scene.SetTimeScale(0.0f);
        std::vector<float> values;
        // The single call happens inside FloatLerp itself, so the value is there and the handle
        // has ended before any frame runs.
        const engine::RoutineHandle h = ComponentExtentsions::FloatLerp(*k.host, duration, [&](float p) { values.push_back(p); });
        EXPECT_EQ(values, std::vector<float>{1.0f}) << duration;
        EXPECT_FALSE(h.IsRunning());
        k.Run(5);
        EXPECT_EQ(values.size(), 1u);
    }
}

// The frame that passes the duration makes two calls, the raw fraction and then exactly 1. A stop
// issued in the first must suppress the second, so the routine has to check for it between them.
TEST(FloatLerp, ACallerThatStopsOnReachingTheEndGetsNoFurtherCall) {
    KitScene k;
    const std::vector<float> v = RecordLerp(k, 0.1f, true, 20, [&k](float p) {
        if (p >= 1.0f) k.host->StopAllRoutines();
    });
    ASSERT_FALSE(v.empty());
    EXPECT_GE(v.back(), 1.0f);
    EXPECT_EQ(std::count_if(v.begin(), v.end(), [](float p) { return p >= 1.0f; }), 1) << "the exact 1 would come after the stop";
}

// The listeners run in the same frame as the end of the logic and after it, in the order they were
// added.
TEST(MyCoroutineTest, CompletionListenersRunOnceInOrderWhenTheLogicEnds) {
    KitScene k;
    MyCoroutine co(VellUtilities::DelayFrame(2, [&k] { k.Note("logic"); }));
    // OnCompleted returns the coroutine object, which allows the calls to be chained.
    co.OnCompleted([&k] { k.Note("first"); }).OnCompleted([&k] { k.Note("second"); });
    // Run hands the scheduler a routine, while the object stays with the test so that it can be
    // asked whether it is done.
    k.host->StartRoutine(co.Run());
    EXPECT_FALSE(co.IsDone());
    k.Run(1);
    EXPECT_FALSE(co.IsDone());
    k.Run(5);
    EXPECT_TRUE(co.IsDone());
    EXPECT_EQ(k.journal, (std::vector<std::string>{"2: logic", "2: first", "2: second"}));
}

// Completion is a one-time signal: a listener that comes late is neither called at once nor kept
// for later. Listeners must therefore be added before the routine can end, which for a zero delay
// means before it is started.
TEST(MyCoroutineTest, AListenerAddedAfterTheEndIsNeverCalled) {
    KitScene k;
    MyCoroutine co(VellUtilities::DelayFrame(0, {}));
    k.host->StartRoutine(co.Run());
    ASSERT_TRUE(co.IsDone());
    bool called = false;
    co.OnCompleted([&] { called = true; });
    k.Run(3);
    EXPECT_FALSE(called);
}

// Stopping is not completing. No listener runs and IsDone stays false, so code that polls IsDone
// after a stop would wait forever.
TEST(MyCoroutineTest, AStoppedRoutineNeverCompletes) {
    KitScene k;
    bool completed = false;
    auto lerp = VellUtilities::FloatLerp(0.5f, {});
    lerp.OnCompleted([&] { completed = true; });
    const engine::RoutineHandle h = k.host->StartRoutine(lerp.Run());
    k.Run(5);
    k.host->StopRoutine(h);
    // Far beyond the 30 frames that the 0.5 s lerp would have needed.
    k.Run(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(lerp.IsDone());
}

TEST(MyCoroutineTest, StoppedByItsOwnLogicInTheLastStepItDoesNotComplete) {
    KitScene k;
    bool completed = false;
    // The callback is the last thing the logic does, so the stop arrives when no wait is left to
    // be cut short. Completion must still be withheld.
    MyCoroutine co(VellUtilities::DelayFrame(2, [&k] { k.host->StopAllRoutines(); }));
    co.OnCompleted([&] { completed = true; });
    k.host->StartRoutine(co.Run());
    k.Run(4);
    EXPECT_FALSE(completed);
    EXPECT_EQ(k.scene.Routines().Count(), 0u);
}

// A coroutine object can be run once. The second Run still gives a routine that may be started,
// but it only logs and ends, so the callback count stays at 1.
TEST(MyCoroutineTest, RunningTwiceLogsAndTheSecondDoesNothing) {
    KitScene k;
    engine::Log::ClearCapture();
    int calls = 0;
    MyCoroutine co(VellUtilities::DelayFrame(1, [&] { ++calls; }));
    k.host->StartRoutine(co.Run());
    k.host->StartRoutine(co.Run());
    k.Run(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(engine::Log::Contains("already started"));
}

TEST(MyCoroutineTest, AwaitedByAnotherRoutine) {
    KitScene k;
    auto outer = [](KitScene& ks) -> engine::Routine {
        // The object lives in the outer coroutine's frame, so it outlasts the inner routine
        // awaited below.
        MyCoroutine co(VellUtilities::DelayFrame(2, {}));
        co.OnCompleted([&ks] { ks.Note("inner done"); });
        // The outer routine resumes in the frame in which the inner one ends, after the inner
        // one's listeners have run.
        co_await co.Run();
        ks.Note("outer after");
    };
    k.host->StartRoutine(outer(k));
    k.Run(3);
    EXPECT_EQ(k.journal, (std::vector<std::string>{"2: inner done", "2: outer after"}));
}

TEST(ComponentExtentsionsTest, AnInactiveComponentRunsNothing) {
    KitScene k;
    k.object->SetActive(false);
    bool fired = false;
    // A delay of zero frames normally fires inside the call, so this shows that the routine is
    // refused at the start and not merely delayed.
    const engine::RoutineHandle h = ComponentExtentsions::DelayFrame(*k.host, 0, [&] { fired = true; });
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(fired);
}

TEST(ComponentExtentsionsTest, TheHandleIsRunningUntilTheRoutineEnds) {
    KitScene k;
    const engine::RoutineHandle h = ComponentExtentsions::Delay(*k.host, 0.1f, {});
    EXPECT_TRUE(h.IsRunning());
    // 0.1 s is six frames of 1/60 s, so the sixth is the one that ends the delay. The empty
    // callback is allowed.
    k.Run(6);
    EXPECT_FALSE(h.IsRunning());
}

// An event that is destroyed does not count as having fired. The routine keeps waiting with
// nothing left to wake it, so it ends only when it is stopped or its owner goes.
TEST(WaitAction, AnEventDestroyedDuringTheWaitLeavesTheRoutineWaitingSafely) {
    KitScene k;
    auto event = std::make_unique<GameEvent<>>();
    bool fired = false;
    const engine::RoutineHandle h = ComponentExtentsions::WaitAction(*k.host, *event, [&] { fired = true; });
    EXPECT_EQ(event->Count(), 1u);
    k.Run(2);
    event.reset();
    k.Run(3);
    EXPECT_TRUE(h.IsRunning());
    // Stopping has to cope with the event being gone, as there is no listener left to remove.
    k.host->StopRoutine(h);
    k.Run(1);
    EXPECT_FALSE(fired);
}

TEST(WaitAction, AStoppedWaitStopsListening) {
    KitScene k;
    GameEvent<float> event;
    const engine::RoutineHandle h = ComponentExtentsions::WaitAction(*k.host, event, {});
    EXPECT_EQ(event.Count(), 1u);
    k.host->StopRoutine(h);
    // No frame runs between the stop and this check: the listener must be removed by the stop
    // itself.
    EXPECT_EQ(event.Count(), 0u);
}

// Creating the routine does not run its body, so the listener is added only at the start. The
// raise before that is lost, as the three quiet frames show.
TEST(WaitAction, ARoutineMadeEarlierListensOnlyOnceStarted) {
    KitScene k;
    GameEvent<> event;
    bool fired = false;
    engine::Routine wait = VellUtilities::WaitAction(event, [&] { fired = true; });
    EXPECT_EQ(event.Count(), 0u);
    event.Raise();
    // Moved because the routine is handed over to the host, which runs it from then on.
    k.host->StartRoutine(std::move(wait));
    k.Run(3);
    EXPECT_FALSE(fired);
    event.Raise();
    k.Run(1);
    EXPECT_TRUE(fired);
}

}  // namespace
