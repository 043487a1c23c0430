// What a routine does, frame by frame, for each kind of wait and each way of stopping it. Every
// case runs on a fresh scene; the journal records "<frame> <phase>: <note>".
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/support/routine_cases.h"

namespace {

using engine::FramePhase;
using engine::Routine;
using engine::RoutineHandle;

class Host : public engine::Component {};

struct Harness {
    engine::Scene scene;
    engine::GameObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> journal;
    std::string phase = "between";
    bool flag = false;
    RoutineHandle handle;
    RoutineHandle other;

    Harness() {
        object = &scene.CreateObject("host");
        host = &object->AddComponent<Host>();
        scene.SetPhaseObserver([this](FramePhase p) { phase = PhaseAfter(p); });
    }
    void Note(const std::string& what) { journal.push_back(std::to_string(scene.Time().frameCount) + " " + phase + ": " + what); }

    static const char* PhaseAfter(FramePhase p) {
        switch (p) {
            case FramePhase::Physics: return "input";
            case FramePhase::Input: return "update";
            case FramePhase::Update: return "routines";
            case FramePhase::Routines: return "late";
            case FramePhase::LateUpdate: return "visibility";
            case FramePhase::Visibility: return "draw";
            case FramePhase::Draw: return "end";
            case FramePhase::EndOfFrame: return "between";
        }
        return "?";
    }
};

template <class Wait>
Routine Around(Harness& h, Wait wait) {
    h.Note("begin");
    co_await wait;
    h.Note("resumed");
}

Routine Child(Harness& h) {
    h.Note("child begin");
    co_await engine::Frames{2};
    h.Note("child end");
}

Routine Parent(Harness& h) {
    h.Note("parent begin");
    co_await Child(h);
    h.Note("parent after");
}

Routine AwaitOther(Harness& h) {
    h.Note("waiter begin");
    co_await h.other;
    h.Note("waiter resumed");
}

Routine StopsItself(Harness& h) {
    h.Note("begin");
    co_await engine::NextFrame();
    h.host->StopAllRoutines();
    h.Note((co_await engine::StopRequested{}) ? "stop seen" : "no stop seen");
    co_await engine::NextFrame();
    h.Note("never");
}

Routine StartsAnother(Harness& h) {
    co_await engine::NextFrame();
    h.host->StartRoutine(Around(h, engine::NextFrame()));
    h.Note("outer went on");
    co_await engine::NextFrame();
    h.Note("outer resumed");
}

Routine Throws(Harness& h) {
    h.Note("begin");
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

using Step = std::function<void(Harness&)>;

struct Case {
    const char* id;
    Step start = {};              // before the first frame
    std::map<int, Step> before = {};  // before frame n runs
    int frames = 4;
    float timeScale = 1.0f;
    std::vector<std::string> expected = {};
    std::size_t leftRunning = 0;  // routines still waiting after the last frame
};

void StartAround(Harness& h, auto wait) { h.handle = h.host->StartRoutine(Around(h, wait)); }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {.id = "StartRunsToTheFirstWaitAtOnce",
         .start = [](Harness& h) { StartAround(h, engine::NextFrame()); },
         .expected = {"0 between: begin", "1 routines: resumed"}},
        {.id = "FramesWaitCountsFrames",
         .start = [](Harness& h) { StartAround(h, engine::Frames{3}); },
         .frames = 5,
         .expected = {"0 between: begin", "3 routines: resumed"}},
        {.id = "ZeroFramesDoesNotWait",
         .start = [](Harness& h) { StartAround(h, engine::Frames{0}); },
         .expected = {"0 between: begin", "0 between: resumed"}},
        {.id = "ScaledSeconds",
         .start = [](Harness& h) { StartAround(h, engine::Seconds(0.5)); },
         .frames = 40,
         .expected = {"0 between: begin", "30 routines: resumed"}},
        {.id = "ScaledSecondsFollowTheTimeScale",
         .start = [](Harness& h) { StartAround(h, engine::Seconds(0.5)); },
         .frames = 70,
         .timeScale = 0.5f,
         .expected = {"0 between: begin", "60 routines: resumed"}},
        {.id = "ScaledSecondsNeverPassAtTimeScaleZero",
         .start = [](Harness& h) { StartAround(h, engine::Seconds(0.5)); },
         .frames = 90,
         .timeScale = 0.0f,
         .expected = {"0 between: begin"},
         .leftRunning = 1},
        {.id = "UnscaledSecondsPassAtTimeScaleZero",
         .start = [](Harness& h) { StartAround(h, engine::RealSeconds(0.5)); },
         .frames = 40,
         .timeScale = 0.0f,
         .expected = {"0 between: begin", "30 routines: resumed"}},
        {.id = "FramesPassAtTimeScaleZero",
         .start = [](Harness& h) { StartAround(h, engine::Frames{2}); },
         .timeScale = 0.0f,
         .expected = {"0 between: begin", "2 routines: resumed"}},
        {.id = "ConditionIsTestedOncePerFrame",
         .start = [](Harness& h) { StartAround(h, engine::Until{[&h] { return h.flag; }}); },
         .before = {{5, [](Harness& h) { h.flag = true; }}},
         .frames = 7,
         .expected = {"0 between: begin", "5 routines: resumed"}},
        {.id = "ConditionTrueAtStartIsFirstTestedNextFrame",
         .start =
             [](Harness& h) {
                 h.flag = true;
                 StartAround(h, engine::Until{[&h] { return h.flag; }});
             },
         .expected = {"0 between: begin", "1 routines: resumed"}},
        {.id = "EndOfFrameStartedBetweenFrames",
         .start = [](Harness& h) { StartAround(h, engine::EndOfFrame{}); },
         .expected = {"0 between: begin", "1 end: resumed"}},
        {.id = "EndOfFrameStartedDuringUpdateResumesThatFrame",
         .before = {{2, [](Harness& h) { h.scene.FrameQueue().Add([&h] { StartAround(h, engine::EndOfFrame{}); }); }}},
         .expected = {"2 update: begin", "2 end: resumed"}},
        {.id = "ChildRoutineRunsAtOnceAndParentResumesInItsLastStep",
         .start = [](Harness& h) { h.host->StartRoutine(Parent(h)); },
         .expected = {"0 between: parent begin", "0 between: child begin", "2 routines: child end", "2 routines: parent after"}},
        {.id = "AwaitingAnotherRoutineResumesWhenItEnds",
         .start =
             [](Harness& h) {
                 h.other = h.host->StartRoutine(Around(h, engine::Frames{3}));
                 h.host->StartRoutine(AwaitOther(h));
             },
         .frames = 5,
         .expected = {"0 between: begin", "0 between: waiter begin", "3 routines: resumed", "3 routines: waiter resumed"}},
        {.id = "AwaitingAnotherRoutineResumesWhenItIsStopped",
         .start =
             [](Harness& h) {
                 h.other = h.host->StartRoutine(Around(h, engine::Frames{10}));
                 h.host->StartRoutine(AwaitOther(h));
             },
         .before = {{2, [](Harness& h) { h.host->StopRoutine(h.other); }}},
         .expected = {"0 between: begin", "0 between: waiter begin", "2 routines: waiter resumed"}},
        {.id = "StopByHandle",
         .start = [](Harness& h) { StartAround(h, engine::Frames{3}); },
         .before = {{2,
                     [](Harness& h) {
                         h.host->StopRoutine(h.handle);
                         h.Note(h.handle.IsRunning() ? "running" : "stopped");
                     }}},
         .frames = 6,
         .expected = {"0 between: begin", "1 between: stopped"}},
        {.id = "StopAllRoutinesOfTheComponent",
         .start =
             [](Harness& h) {
                 StartAround(h, engine::Frames{3});
                 StartAround(h, engine::Seconds(0.1));
             },
         .before = {{2, [](Harness& h) { h.host->StopAllRoutines(); }}},
         .frames = 10,
         .expected = {"0 between: begin", "0 between: begin"}},
        {.id = "DestroyingTheOwnerAtOnceStopsIt",
         .start = [](Harness& h) { StartAround(h, engine::Frames{3}); },
         .before = {{2, [](Harness& h) { h.scene.DestroyImmediate(*h.object); }}},
         .frames = 6,
         .expected = {"0 between: begin"}},
        {.id = "DestroyingTheOwnerAtTheEndOfTheFrameStopsIt",
         .start = [](Harness& h) { StartAround(h, engine::Frames{3}); },
         .before = {{2, [](Harness& h) { h.scene.Destroy(*h.object); }}},
         .frames = 6,
         .expected = {"0 between: begin"}},
        {.id = "DeactivationStopsItForGood",
         .start = [](Harness& h) { StartAround(h, engine::Frames{3}); },
         .before = {{2, [](Harness& h) { h.object->SetActive(false); }}, {3, [](Harness& h) { h.object->SetActive(true); }}},
         .frames = 6,
         .expected = {"0 between: begin"}},
        {.id = "DisablingTheComponentKeepsItsRoutines",
         .start = [](Harness& h) { StartAround(h, engine::Frames{3}); },
         .before = {{2, [](Harness& h) { h.host->SetEnabled(false); }}},
         .frames = 5,
         .expected = {"0 between: begin", "3 routines: resumed"}},
        {.id = "StartingOnAnInactiveObjectRunsNothing",
         .start =
             [](Harness& h) {
                 h.object->SetActive(false);
                 StartAround(h, engine::NextFrame());
                 h.Note(h.handle.IsRunning() ? "running" : "not running");
                 h.object->SetActive(true);
             },
         .expected = {"0 between: not running"}},
        {.id = "StopFromInsideEndsAtTheNextWait",
         .start = [](Harness& h) { h.host->StartRoutine(StopsItself(h)); },
         .frames = 5,
         .expected = {"0 between: begin", "1 routines: stop seen"}},
        {.id = "StoppingAParentStopsTheChildItWaitsOn",
         .start = [](Harness& h) { h.handle = h.host->StartRoutine(Parent(h)); },
         .before = {{2, [](Harness& h) { h.host->StopRoutine(h.handle); }}},
         .frames = 5,
         .expected = {"0 between: parent begin", "0 between: child begin"}},
        {.id = "NoEndOfFrameStepAfterAStopInLateUpdate",
         .before = {{1,
                     [](Harness& h) {
                         h.scene.FrameQueue().Add([&h] { StartAround(h, engine::EndOfFrame{}); });
                         h.scene.AfterUpdateQueue().Add([&h] { h.host->StopRoutine(h.handle); });
                     }}},
         .expected = {"1 update: begin"}},
        {.id = "RoutineStartedInsideAnotherWaitsForTheNextPass",
         .start = [](Harness& h) { h.host->StartRoutine(StartsAnother(h)); },
         .expected = {"1 routines: begin", "1 routines: outer went on", "2 routines: outer resumed", "2 routines: resumed"}},
        {.id = "ThrowingEndsTheRoutine",
         .start = [](Harness& h) { h.host->StartRoutine(Throws(h)); },
         .expected = {"0 between: begin"}},
    };
    return cases;
}

class RoutineSemantics : public ::testing::TestWithParam<Case> {};

TEST_P(RoutineSemantics, Journal) {
    const Case& c = GetParam();
    Harness h;
    wattway_test::RunRoutineCase(c, h);
    EXPECT_EQ(h.journal, c.expected);
    EXPECT_EQ(h.scene.Routines().Count(), c.leftRunning);
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineSemantics, ::testing::ValuesIn(Cases()), [](const auto& info) { return std::string(info.param.id); });

TEST(RoutineSemanticsLog, ARoutineThatThrowsIsLogged) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::ClearCapture();
    Harness h;
    h.host->StartRoutine(Throws(h));
    h.scene.RunFrame();
    EXPECT_TRUE(engine::Log::Contains("routine ended by an exception: boom"));
}

TEST(RoutineClock, CurrentTimeIsTheClockTheRoutineRunsOn) {
    Harness h;
    const engine::FrameTime* seen = nullptr;
    auto body = [](const engine::FrameTime** out) -> Routine {
        const engine::FrameTime& t = co_await engine::CurrentTime{};
        *out = &t;
    };
    h.host->StartRoutine(body(&seen));
    EXPECT_EQ(seen, &h.scene.Time());
}

// A named waiter whose condition owns state releases it exactly once, whether the routine resumes
// or is stopped while waiting (the sanitizer build catches a second release).
engine::Routine WaitsOnOwnedState(std::shared_ptr<bool> ready) {
    engine::Until owned{[ready] { return *ready; }};
    co_await owned;
}

TEST(RoutineOwnedWaits, ReleaseTheirStateOnceOnResumeAndOnStop) {
    Harness h;
    auto resumes = std::make_shared<bool>(false);
    auto stops = std::make_shared<bool>(false);
    h.host->StartRoutine(WaitsOnOwnedState(resumes));
    const RoutineHandle stopped = h.host->StartRoutine(WaitsOnOwnedState(stops));
    h.scene.RunFrame();
    *resumes = true;
    h.host->StopRoutine(stopped);
    h.scene.RunFrame();
    h.scene.RunFrame();
    EXPECT_EQ(resumes.use_count(), 1);
    EXPECT_EQ(stops.use_count(), 1);
}

}  // namespace
