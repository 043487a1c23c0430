/*
 * Records each hook, system call, queue entry and routine step as a line of text and compares the
 * lines with the order a scene frame must keep. The components and the recording system write
 * through Note into a journal that the fixture sets up and clears for each test. Objects are built
 * first, the journal is usually emptied, and then frames are run, so that the lines left belong to
 * the step under test. Time scale, deactivation and destruction are checked in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace {

using engine::Component;
using engine::FramePhase;
using engine::Scene;

std::vector<std::string>* phaseJournal = nullptr;
// Needs the fixture's journal to be in place, so recorders must be used within a FrameOrder test.
void Note(std::string s) { phaseJournal->push_back(std::move(s)); }

class Recorder : public Component {
public:
    // An endless routine that logs twice per round. It waits before its first line, so nothing is
    // logged in the frame that starts it; in the next frame it logs once after phase 3 and once
    // after phase 7.
    engine::Routine Waiter() {
        for (;;) {
            co_await engine::NextFrame();
            Note("routine");
            co_await engine::EndOfFrame{};
            Note("end-of-frame routine");
        }
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        // The scene counts this routine as owned by the component, which is what ties its life to
        // the component's.
        StartRoutine(Waiter());
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class RecordingSystem : public engine::SceneSystem {
public:
    void PhysicsStep(Scene&, float) override { Note("physics"); }
    void SampleInput(Scene&) override { Note("input"); }
    void ProbeVisibility(Scene&) override { Note("visibility"); }
    void Draw(Scene&) override { Note("draw"); }
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { phaseJournal = &lines; }
    void TearDown() override { phaseJournal = nullptr; }
    std::vector<std::string> lines;
};

TEST_F(FrameOrder, HooksSystemsQueuesAndRoutinesRunInTheFixedOrder) {
    Scene scene;
    scene.AddSystem(std::make_unique<RecordingSystem>());
    // The observer is told of a phase after the work of that phase, so each number closes the
    // group of lines before it.
    scene.SetPhaseObserver([](FramePhase p) { Note("phase " + std::to_string(static_cast<int>(p))); });
    auto& obj = scene.CreateObject("recorder");
    obj.AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame. Start waits for the first frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"Awake", "OnEnable"}));
    lines.clear();

    // Each queue gets one entry to show its place: after the physics step, after Update and after
    // LateUpdate.
    scene.PhysicsQueue().Add([] { Note("physics queue"); });
    scene.FrameQueue().Add([] { Note("frame queue"); });
    scene.AfterUpdateQueue().Add([] { Note("after-update queue"); });
    scene.RunFrame();
    // Start comes before FixedUpdate, so a component is set up before its first physics step.
    // Nothing stands between phases 3 and 4, because the routine has just been started and is
    // still waiting.
    const std::vector<std::string> first = {"Start", "FixedUpdate", "physics", "physics queue", "phase 1", "input", "phase 2",
                                            "Update", "frame queue", "phase 3", "phase 4", "LateUpdate", "after-update queue",
                                            "phase 5", "visibility", "phase 6", "draw", "phase 7", "phase 8"};
    EXPECT_EQ(lines, first);
    lines.clear();

    scene.RunFrame();
    // Start and the three queue entries are absent, as each runs once. The routine now shows up in
    // both of its places.
    const std::vector<std::string> second = {"FixedUpdate", "physics", "phase 1", "input", "phase 2", "Update", "phase 3", "routine",
                                             "phase 4", "LateUpdate", "phase 5", "visibility", "phase 6", "draw", "phase 7",
                                             "end-of-frame routine", "phase 8"};
    EXPECT_EQ(lines, second);
}

TEST_F(FrameOrder, TimeScaleZeroSkipsThePhysicsPhaseButNotUpdates) {
    Scene scene;
    scene.AddSystem(std::make_unique<RecordingSystem>());
    scene.CreateObject("r").AddComponent<Recorder>();
    scene.SetTimeScale(0);
    // Drops the lines from creation, leaving what the frame itself logs.
    lines.clear();
    scene.RunFrame();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "FixedUpdate"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "physics"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Update"), 1);
    EXPECT_FLOAT_EQ(scene.Time().deltaTime, 0.0f);
    // Unscaled time moves on by one frame of a sixtieth of a second even while scaled time stands
    // still.
    EXPECT_NEAR(scene.Time().unscaledTime, 1.0 / 60.0, 1e-9);
}

TEST_F(FrameOrder, DeactivationDisablesAndStopsRoutinesDestructionNotifiesOnce) {
    Scene scene;
    auto& obj = scene.CreateObject("r");
    auto& rec = obj.AddComponent<Recorder>();
    scene.RunFrame();
    EXPECT_EQ(scene.Routines().CountOwnedBy(rec), 1u);
    lines.clear();
    obj.SetActive(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"OnDisable"}));
    // Deactivating drops the routine at once; it is not merely paused.
    EXPECT_EQ(scene.Routines().CountOwnedBy(rec), 0u);
    scene.RunFrame();
    EXPECT_EQ(lines, (std::vector<std::string>{"OnDisable"}));  // no hooks, no routine while inactive
    obj.SetActive(true);
    lines.clear();
    // The plain reference is no longer usable after the destruction, whereas the handle can still
    // be asked and reports that its target is gone.
    engine::Handle<Recorder> handle(rec);
    scene.DestroyImmediate(obj);
    EXPECT_EQ(lines, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_FALSE(handle);
    scene.RunFrame();
    // The count stays at two, so neither hook is repeated by a later frame.
    EXPECT_EQ(lines.size(), 2u);
}

// Each hook a class leaves empty is passed over from then on; the ones it fills keep running.
class LateOnly : public Component {
protected:
    void LateUpdate() override { Note("late"); }
};
// Fills the hooks that LateOnly leaves empty and the other way round, so skipping one class's
// empty hook must not silence the other's.
class FixedAndUpdate : public Component {
protected:
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
};

TEST_F(FrameOrder, AFilledHookKeepsRunningBesideEmptyOnes) {
    Scene scene;
    scene.CreateObject("a").AddComponent<LateOnly>();
    scene.CreateObject("b").AddComponent<FixedAndUpdate>();
    // Several frames are needed, since a hook wrongly dropped after its first run would still have
    // been counted once. At normal time scale each frame holds one physics step.
    for (int i = 0; i < 4; ++i) scene.RunFrame();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "late"), 4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fixed"), 4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "update"), 4);
}

}  // namespace

