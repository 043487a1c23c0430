// The framework's shared pieces: the main-thread queue, time spans, the application status
// detector and the timing routines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "game/kit/application_status_detector.h"
#include "game/kit/engine_time_span.h"
#include "game/kit/main_thread_action_container.h"
#include "game/kit/routine_extensions.h"
#include "game/kit/ternary.h"
#include "kit_scene.h"

namespace {

using kit_test::KitScene;
using VedazEvarav::ApplicationStatusDetector;
using VedazEvarav::EngineTimeSpan;
using VedazEvarav::MainThreadActionContainer;
using VedazEvarav::RoutineExtensions;
using VedazEvarav::ScreenOrientation;
using VedazEvarav::TimeUnit;

// Writes a line for each engine callback, which gives the queued actions fixed points to be
// ordered against.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& lines) : lines_(lines) {}

protected:
    void FixedUpdate() override { lines_.push_back("FixedUpdate"); }
    void Update() override { lines_.push_back("Update"); }
    void LateUpdate() override { lines_.push_back("LateUpdate"); }

private:
    std::vector<std::string>& lines_;
};

// The actions are added out of phase order, late before update before fixed, so the result shows
// that the phase decides when an action runs and that adding order counts only within one queue.
TEST(MainThreadActionContainerTest, EachQueueRunsInItsPlaceInTheNextFrameInOrder) {
    KitScene k;
    std::vector<std::string> lines;
    k.object->AddComponent<Recorder>(lines);
    ASSERT_NE(MainThreadActionContainer::Instance(), nullptr);
    // Builds an action that holds its own copy of the text but writes to the shared list, so the
    // text outlives the call that made it.
    auto add = [&lines](std::string what) { return [&lines, what] { lines.push_back(what); }; };
    MainThreadActionContainer::AddActionOnLateUpdate(add("late 1"));
    MainThreadActionContainer::AddActionOnUpdate(add("update 1"));
    MainThreadActionContainer::AddActionOnFixedUpdate(add("fixed 1"));
    MainThreadActionContainer::AddActionOnUpdate(add("update 2"));
    // Adding only queues: even on the main thread nothing runs before the next frame.
    EXPECT_TRUE(lines.empty());
    k.Run(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"FixedUpdate", "fixed 1", "Update", "update 1", "update 2", "LateUpdate", "late 1"}));
    lines.clear();
    k.Run(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"})) << "each action runs once";
}

// Only the order within one thread is promised. How the four threads interleave is left open, so
// each action writes to the list of the thread that queued it.
TEST(MainThreadActionContainerTest, ActionsFromOtherThreadsArriveWholeAndInEachThreadsOrder) {
    KitScene k;
    MainThreadActionContainer::Instance();
    constexpr int kThreads = 4, kEach = 500;
    // Sized before the threads start, so the references and indexes the actions use stay valid.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            // The worker only queues the action. The push_back itself happens on the main thread
            // during Run, which is why the lists need no lock.
            for (int i = 0; i < kEach; ++i) MainThreadActionContainer::AddActionOnUpdate([t, i, &seen] { seen[static_cast<std::size_t>(t)].push_back(i); });
        });
    }
    // Joining first guarantees that all 2000 actions are queued before the single frame that must
    // run them.
    for (auto& th : threads) th.join();
    k.Run(1);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], i);
    }
}

// The queues have to outlive the container object: the action is added while no container exists
// and is run by one made later, in another scene.
TEST(MainThreadActionContainerTest, ActionsAddedWithoutAContainerWaitForTheNextOne) {
    int ran = 0;
    {
        KitScene first;
        MainThreadActionContainer::Instance();
    }  // the container goes with its scene
    MainThreadActionContainer::AddActionOnUpdate([&ran] { ++ran; });
    KitScene k;
    k.Run(1);
    EXPECT_EQ(ran, 0) << "no container yet";
    // Asking for the instance creates the container in the current scene, and the next frame
    // drains what was waiting.
    MainThreadActionContainer::Instance();
    k.Run(1);
    EXPECT_EQ(ran, 1);
}

// Actions for the physics step depend on a step taking place. Three frames at time scale 0 leave
// the action queued, not dropped, and the first frame at normal speed runs it.
TEST(MainThreadActionContainerTest, PhysicsStepActionsWaitWhileTheTimeScaleIsZero) {
    KitScene k;
    MainThreadActionContainer::Instance();
    k.scene.SetTimeScale(0.0f);
    bool ran = false;
    MainThreadActionContainer::AddActionOnFixedUpdate([&ran] { ran = true; });
    k.Run(3);
    EXPECT_FALSE(ran);
    k.scene.SetTimeScale(1.0f);
    k.Run(1);
    EXPECT_TRUE(ran);
}

struct Span {
    TimeUnit unit;
    // Written as a whole number in the text form, with halves rounded away from zero: 1.5 gives
    // "2" and -1234.5 gives "-1,235". A value that rounds to zero loses its sign, so -0.4 gives
    // "0".
    float value;
    double seconds;
    const char* text;
};

TEST(EngineTimeSpanTest, SecondsAndTextForm) {
    const Span spans[] = {
        {TimeUnit::Weeks, 1, 604800, "1Weeks"},
        {TimeUnit::Days, 2, 172800, "2Days"},
        {TimeUnit::Hours, 12, 43200, "12Hours"},
        {TimeUnit::Minutes, 1.5f, 90, "2Minutes"},
        {TimeUnit::Seconds, 30, 30, "30Seconds"},
        {TimeUnit::Milliseconds, 1500, 1.5, "1,500Milliseconds"},
        {TimeUnit::Seconds, 1234567, 1234567, "1,234,567Seconds"},
        {TimeUnit::Seconds, -1234.5f, -1234.5, "-1,235Seconds"},
        {TimeUnit::Seconds, -0.4f, -0.4, "0Seconds"},
        {TimeUnit::Days, 365, 31536000, "365Days"},
    };
    for (const Span& s : spans) {
        const EngineTimeSpan span{s.unit, s.value};
        // The tolerance grows with the value because the span works in floats, and the constant
        // part keeps it above zero for small values.
        EXPECT_NEAR(span.ToTotalSeconds(), s.seconds, std::abs(s.seconds) * 1e-6 + 1e-6) << s.text;
        EXPECT_EQ(span.ToString(), s.text);
    }
}

TEST(EngineTimeSpanTest, TicksAreHundredNanosecondUnits) {
    // 12 hours are 43,200 seconds at 10,000,000 ticks each. The extra parentheses keep the macro
    // from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((EngineTimeSpan{TimeUnit::Hours, 12}).ToTicks(), 432'000'000'000LL);
    EXPECT_EQ((EngineTimeSpan{TimeUnit::Milliseconds, 1}).ToTicks(), 10'000LL);
    EXPECT_EQ(EngineTimeSpan::FromSeconds(30), (EngineTimeSpan{TimeUnit::Seconds, 30}));
}

TEST(EngineTimeSpanTest, AnUnknownUnitCountsAsZeroAndIsLogged) {
    engine::Log::SetEchoToStderr(false);
    // Drops messages captured earlier, so the check below can only match one logged by this test.
    engine::Log::ClearCapture();
    const EngineTimeSpan span{static_cast<TimeUnit>(9), 5};
    EXPECT_EQ(span.ToTotalSeconds(), 0.0f);
    EXPECT_TRUE(engine::Log::Contains("unknown time unit 9"));
    // The text is the value 5 followed by the unit's bare number 9, as there is no name to print.
    EXPECT_EQ(span.ToString(), "59");
}

// The detector's state and events are static and so shared by all tests in the process. Clearing
// the events afterwards matters because the listeners capture locals of the test by reference and
// must not be called once it has returned.
class StatusDetector : public ::testing::Test {
protected:
    void SetUp() override { ApplicationStatusDetector::ResetStatus(); }
    void TearDown() override {
        ApplicationStatusDetector::ResetStatus();
        ApplicationStatusDetector::OnSuspend.Clear();
        ApplicationStatusDetector::OnResume.Clear();
        ApplicationStatusDetector::OnQuit.Clear();
        ApplicationStatusDetector::OnChangeOrientation.Clear();
    }
};

// Repeated notifications are swallowed by comparing with the current state: the second suspend,
// the second Portrait and the second quit add nothing to the list.
TEST_F(StatusDetector, ReportsEachChangeOnce) {
    std::vector<std::string> heard;
    ApplicationStatusDetector::OnSuspend.Add([&] { heard.push_back("suspend"); });
    ApplicationStatusDetector::OnResume.Add([&] { heard.push_back("resume"); });
    ApplicationStatusDetector::OnQuit.Add([&] { heard.push_back("quit"); });
    ApplicationStatusDetector::OnChangeOrientation.Add([&](ScreenOrientation o) { heard.push_back("turn " + std::to_string(static_cast<int>(o))); });
    ApplicationStatusDetector::NotifyResume();  // not suspended: nothing to resume
    ApplicationStatusDetector::NotifySuspend();
    ApplicationStatusDetector::NotifySuspend();
    EXPECT_TRUE(ApplicationStatusDetector::IsSuspended());
    ApplicationStatusDetector::NotifyResume();
    ApplicationStatusDetector::NotifyOrientation(ScreenOrientation::Portrait);
    ApplicationStatusDetector::NotifyOrientation(ScreenOrientation::Portrait);
    ApplicationStatusDetector::NotifyOrientation(ScreenOrientation::LandscapeLeft);
    ApplicationStatusDetector::NotifyQuit();
    ApplicationStatusDetector::NotifyQuit();
    // The numbers are the enum values: Portrait is 1 and LandscapeLeft is 3.
    EXPECT_EQ(heard, (std::vector<std::string>{"suspend", "resume", "turn 1", "turn 3", "quit"}));
    EXPECT_EQ(ApplicationStatusDetector::Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(StatusDetector, NetworkReachabilityComesFromTheProbe) {
    // With no probe set by the test, the detector reports a connection.
    EXPECT_TRUE(ApplicationStatusDetector::HasNetworkConnection());
    ApplicationStatusDetector::SetNetworkProbe([] { return false; });
    EXPECT_FALSE(ApplicationStatusDetector::HasNetworkConnection());
}

// The condition is a callable that is tested again each frame, so changing the captured flag later
// is enough to end the wait.
TEST_F(StatusDetector, FlagWaitRunsAtOnceOrOnTheFirstFrameTheFlagHolds) {
    KitScene k;
    bool flag = true;
    // The flag already holds, so the callback runs inside this call, before any frame: hence frame
    // 0 in the journal.
    ApplicationStatusDetector::WaitForFlag([&] { return flag; }, [&] { k.Note("at once"); });
    flag = false;
    ApplicationStatusDetector::WaitForFlag([&] { return flag; }, [&] { k.Note("later"); });
    k.Run(3);
    flag = true;
    k.Run(2);
    // Three frames pass with the flag down, and the fourth is the first to see it up. The fifth
    // shows that the callback does not run again.
    EXPECT_EQ(k.journal, (std::vector<std::string>{"0: at once", "4: later"}));
    EXPECT_NE(k.scene.Find("ApplicationStatusDetector"), nullptr) << "the waits live on the detector";
}

// The callback receives true when the flag came up in time and false when the time ran out, and it
// is called once either way.
TEST_F(StatusDetector, FlagWaitWithATimeoutCountsScaledTime) {
    {
        KitScene k;
        bool flag = false;
        ApplicationStatusDetector::WaitForFlag([&] { return flag; }, 0.5f, [&](bool ok) { k.Note(ok ? "ready" : "timed out"); });
        k.Run(40);
        ApplicationStatusDetector::WaitForFlag([&] { return flag; }, 0.5f, [&](bool ok) { k.Note(ok ? "ready" : "timed out"); });
        k.Run(10);
        flag = true;
        k.Run(1);
        // 0.5 s is 30 frames of 1/60 s, so the first wait ends at frame 30. The second starts
        // after frame 40 and could last until 70, but sees the flag at 51.
        EXPECT_EQ(k.journal, (std::vector<std::string>{"30: timed out", "51: ready"}));
    }
    KitScene paused;
    paused.scene.SetTimeScale(0.0f);
    bool reported = false;
    ApplicationStatusDetector::WaitForFlag([] { return false; }, 0.1f, [&](bool) { reported = true; });
    // 60 frames are ten times the timeout in real time, yet add nothing to the scaled clock.
    paused.Run(60);
    EXPECT_FALSE(reported) << "game time stands still";
}

// A delay of zero or less does not wait for a frame: the callback runs within the call, so both
// such notes carry frame 0.
TEST(RoutineExtensionsTest, DoAfterSeconds) {
    KitScene k;
    RoutineExtensions::DoAfterSeconds(*k.host, 0.0f, [&] { k.Note("now"); });
    RoutineExtensions::DoAfterSeconds(*k.host, -1.0f, [&] { k.Note("now too"); });
    RoutineExtensions::DoAfterSeconds(*k.host, 0.5f, [&] { k.Note("later"); });
    k.Run(40);
    EXPECT_EQ(k.journal, (std::vector<std::string>{"0: now", "0: now too", "30: later"}));
}

TEST(RoutineExtensionsTest, DoOnEveryUpdateStepsUntilTheDurationThenEndsOnce) {
    KitScene k;
    std::vector<float> elapsed;
    RoutineExtensions::DoOnEveryUpdate(*k.host, 0.1f, [&](float e) { elapsed.push_back(e); }, [&] { k.Note("done"); });
    // A zero duration goes straight to the end callback. It is journaled first although it was
    // started second.
    RoutineExtensions::DoOnEveryUpdate(*k.host, 0.0f, [&](float) { k.Note("never a step"); }, [&] { k.Note("done at once"); });
    k.Run(10);
    ASSERT_EQ(elapsed.size(), 6u);
    for (std::size_t i = 0; i < elapsed.size(); ++i) EXPECT_NEAR(elapsed[i], static_cast<float>(i) / 60.0f, 1e-5f);
    EXPECT_EQ(k.journal, (std::vector<std::string>{"0: done at once", "6: done"}));
}

// Step 1 runs at once and step n at frame 6 * (n - 1), so step 6 falls on frame 30 and step 11 on
// frame 60. A schedule that drifted by a frame per step would miss these numbers.
TEST(RoutineExtensionsTest, DoRepeatedlyKeepsItsScheduleUntilStopped) {
    KitScene k;
    const engine::RoutineHandle h = RoutineExtensions::DoRepeatedly(*k.host, 0.1f, [&](int n) { k.Note("step " + std::to_string(n)); });
    k.Run(60);
    // Without a stop the repetition has no end of its own. The 30 frames that follow would
    // otherwise add five more steps.
    k.host->StopRoutine(h);
    k.Run(30);
    ASSERT_EQ(k.journal.size(), 11u);
    EXPECT_EQ(k.journal.front(), "0: step 1");
    EXPECT_EQ(k.journal[5], "30: step 6");
    EXPECT_EQ(k.journal.back(), "60: step 11");
}

// Pins the numbers because saved values depend on them. Undefined being 0 also means that a
// zero-initialised value reads as undefined.
TEST(TernaryTest, StoredNumbers) {
    EXPECT_EQ(static_cast<int>(VedazEvarav::Ternary::False), -1);
    EXPECT_EQ(static_cast<int>(VedazEvarav::Ternary::Undefined), 0);
    EXPECT_EQ(static_cast<int>(VedazEvarav::Ternary::True), 1);
}

}  // namespace
