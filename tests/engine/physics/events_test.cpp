/*
 * Checks which contact events reach which listeners, in what order, and when they must stay away.
 * A Journal component sits on the object under test and writes what it hears into a vector owned
 * by the test, marked with the frame number. Tests step the scene with Frames, then compare either
 * the raw lines, where the exact frame matters, or their shortened Story. Between steps they move,
 * switch off or destroy objects, and the next step has to reflect that.
 */
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "physics_fixture.h"

namespace {

using engine::Collider;
using engine::Collision;

// Writes "<frame> <event> <other>" for every event it hears.
class Journal : public engine::Component, public engine::CollisionListener {
public:
    // Keeps a reference, so the vector has to live as long as events can arrive; several journals
    // may share one.
    explicit Journal(std::vector<std::string>& lines) : lines_(lines) {}
    void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(Collider& o) override { Note("trigger-enter", o); }
    void OnTriggerStay(Collider& o) override { Note("trigger-stay", o); }
    void OnTriggerExit(Collider& o) override { Note("trigger-exit", o); }

    // Copies of the enter events, so that contacts can be examined after the step that reported
    // them.
    std::vector<Collision> enters;
    // Called after an event has been noted; tests use it to destroy objects while events are still
    // being handed out.
    std::function<void()> onEvent;

private:
    void Note(const std::string& what, const Collision& c) {
        if (what == "enter") enters.push_back(c);
        lines_.push_back(std::to_string(Time().frameCount) + " " + what + " " + c.collider->GetGameObject().Name());
        // Last, so that the event is already recorded when the callback starts destroying things.
        if (onEvent) onEvent();
    }
    void Note(const std::string& what, Collider& o) {
        lines_.push_back(std::to_string(Time().frameCount) + " " + what + " " + o.GetGameObject().Name());
        if (onEvent) onEvent();
    }
    std::vector<std::string>& lines_;
};

// Drops the frame numbers and merges repeats: "enter floor", "stay floor", "exit floor", ...
std::vector<std::string> Story(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        // Cuts after the first space: "12 stay floor" becomes "stay floor". A line without a space
        // is kept whole, since npos + 1 wraps to 0.
        const std::string event = l.substr(l.find(' ') + 1);
        // Only neighbours are merged, so a second enter after an exit stays visible.
        if (out.empty() || out.back() != event) out.push_back(event);
    }
    return out;
}

class Events : public physics_test::PhysicsScene {};

TEST_F(Events, CollisionEntersStaysEveryStepAndExits) {
    std::vector<std::string> ball, floor;
    Floor().GetGameObject().AddComponent<Journal>(floor);
    engine::RigidBody& body = Ball("ball", {0, 0.6f, 0});
    body.GetGameObject().AddComponent<Journal>(ball);

    Frames(40);
    ASSERT_FALSE(ball.empty());
    // Also the index of the next line to be written, used below to find the exit. If the first
    // touch came in frame 8, frames 8 to 40 would give 40 - 8 + 1 = 33 lines.
    const std::size_t touching = ball.size();
    // One event per step from the first touch on.
    EXPECT_EQ(touching, static_cast<std::size_t>(40 - std::stoi(ball.front()) + 1));

    // One step out of reach gives the exit in frame 41, and one step back at the floor gives a new
    // enter.
    body.GetGameObject().GetTransform().SetPosition({0, 3, 0});
    Frames(1);
    body.GetGameObject().GetTransform().SetPosition({0, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(Story(ball), (std::vector<std::string>{"enter floor", "stay floor", "exit floor", "enter floor"}));
    EXPECT_EQ(Story(floor), (std::vector<std::string>{"enter ball", "stay ball", "exit ball", "enter ball"}));
    EXPECT_EQ(ball[touching], "41 exit floor");

    // Contacts seen from each side: the normal points from the other side towards the listener.
    Journal* ballJournal = body.GetGameObject().GetComponent<Journal>();
    ASSERT_FALSE(ballJournal->enters.empty());
    const Collision& c = ballJournal->enters.front();
    ASSERT_FALSE(c.contacts.empty());
    // The ball is the listener and the floor the other side, so the normal points up.
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.02f);
    // The floor has no body, and GetGameObject then returns the object of the collider itself.
    EXPECT_EQ(c.rigidbody.Get(), nullptr);
    EXPECT_EQ(c.GetGameObject()->Name(), "floor");
}

TEST_F(Events, KinematicBodyMeetsTriggersButNotStaticColliders) {
    std::vector<std::string> mover, gate;
    Box("gate", {2, 0, 0}, {1, 1, 1}).SetTrigger(true);
    scene.Find("gate")->AddComponent<Journal>(gate);
    // The pillar covers z from 0 to 1 and the mover z from -0.25 to 0.25, so they do overlap on
    // the way, yet no event may name the pillar.
    Box("pillar", {2, 0, 0.5f}, {1, 1, 1});  // overlaps the path too, but is static
    auto& box = Box("mover", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    box.GetGameObject().AddComponent<engine::RigidBody>().SetKinematic(true);
    box.GetGameObject().AddComponent<Journal>(mover);

    // Twenty-five steps of 0.2 carry the mover from 0 to 5, right through the gate, which covers x
    // from 1.5 to 2.5.
    for (int i = 0; i < 25; ++i) {
        box.GetGameObject().GetTransform().Translate({0.2f, 0, 0}, engine::Space::World);
        Frames(1);
    }
    EXPECT_EQ(Story(mover), (std::vector<std::string>{"trigger-enter gate", "trigger-stay gate", "trigger-exit gate"}));
    EXPECT_EQ(Story(gate), (std::vector<std::string>{"trigger-enter mover", "trigger-stay mover", "trigger-exit mover"}));
}

TEST_F(Events, ReachTheColliderObjectAndTheBodyObject) {
    std::vector<std::string> root, child, floor;
    Floor().GetGameObject().AddComponent<Journal>(floor);
    auto& plug = Object("plug", {0, 1, 0});
    plug.AddComponent<engine::RigidBody>();
    plug.AddComponent<Journal>(root);
    // The collider is on the child and the body on the parent, so one contact has two objects that
    // may listen.
    auto& part = Box("pin", {0, 0.9f, 0}, {0.5f, 0.5f, 0.5f}, &plug);
    part.GetGameObject().SetTag("PlugBody");
    part.GetGameObject().AddComponent<Journal>(child);

    // The pin's bottom starts at 0.65, and half a second of falling is enough to reach the floor.
    Frames(30);
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(Story(root).front(), "enter floor");
    EXPECT_EQ(Story(child).front(), "enter floor");
    Journal* floorJournal = scene.Find("floor")->GetComponent<Journal>();
    // Although two objects on the other side listen, the floor itself is told once.
    ASSERT_EQ(floorJournal->enters.size(), 1u);
    const Collision& seen = floorJournal->enters.front();
    EXPECT_TRUE(seen.collider->GetGameObject().CompareTag("PlugBody"));  // the other collider's own object
    EXPECT_EQ(seen.GetGameObject(), &plug);                            // the other side's body object
}

TEST_F(Events, WithinAStepExitsComeBeforeEnters) {
    std::vector<std::string> lines;
    Box("first", {0, 0, 0}, {1, 1, 1}).SetTrigger(true);
    Box("second", {5, 0, 0}, {1, 1, 1}).SetTrigger(true);
    engine::RigidBody& body = Ball("ball", {0, 0, 0});
    // Keeps the ball inside the trigger; there is no floor to hold it.
    body.SetUseGravity(false);
    body.GetGameObject().AddComponent<Journal>(lines);
    Frames(2);
    // The jump leaves one trigger and lands in the other within a single step, so both events
    // carry frame 3 and their order can be compared.
    body.GetGameObject().GetTransform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 trigger-enter first", "2 trigger-stay first", "3 trigger-exit first",
                                               "3 trigger-enter second"}));
}

TEST_F(Events, SwitchedOffOrDestroyedMidContactEndsWithoutExit) {
    std::vector<std::string> floor;
    Floor().GetGameObject().AddComponent<Journal>(floor);
    engine::RigidBody& body = Ball("ball", {0, 0.5f, 0});
    Frames(5);
    engine::Collider* ballCollider = body.GetGameObject().GetComponent<engine::Collider>();
    ballCollider->SetEnabled(false);
    Frames(3);  // without its collider the ball falls through the floor
    // Undoes the fall, so that the ball touches the floor again as soon as its collider is back.
    body.GetGameObject().GetTransform().SetPosition({0, 0.5f, 0});
    body.SetVelocity({0, 0, 0});
    ballCollider->SetEnabled(true);
    Frames(3);
    scene.DestroyImmediate(body.GetGameObject());
    Frames(3);
    // Neither switching off nor destroying produces an exit. The second enter shows that the old
    // contact was forgotten and not merely paused.
    EXPECT_EQ(Story(floor), (std::vector<std::string>{"enter ball", "stay ball", "enter ball", "stay ball"}));
}

TEST_F(Events, NeverReachADestroyedListenerOrReportADestroyedCollider) {
    std::vector<std::string> lines;
    Floor();
    engine::RigidBody& body = Ball("ball", {0, 0.5f, 0});
    Journal& first = body.GetGameObject().AddComponent<Journal>(lines);
    Journal& second = body.GetGameObject().AddComponent<Journal>(lines);
    // Listeners on one object are called in the order they were added, so the second is destroyed
    // just before its turn and must not be called.
    first.onEvent = [&] { scene.DestroyImmediate(second); };
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 enter floor"}));

    // A listener that destroys the other collider: later listeners hear nothing of it.
    lines.clear();
    Journal& third = body.GetGameObject().AddComponent<Journal>(lines);
    // Replaces the first callback. The contact is now a frame old, so the event that triggers this
    // is a stay.
    first.onEvent = [&] { scene.DestroyImmediate(*scene.Find("floor")); };
    third.onEvent = [&] { ADD_FAILURE() << "told about a destroyed collider"; };
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"2 stay floor"}));
}

TEST_F(Events, IgnoredLayerPairsNeitherTouchNorReport) {
    std::vector<std::string> lines;
    Floor();
    engine::RigidBody& body = Ball("ball", {0, 0.5f, 0});
    body.GetGameObject().SetLayer(8);
    body.GetGameObject().AddComponent<Journal>(lines);
    world.IgnoreLayerCollision(0, 8);
    // Set as (0, 8) and read as (8, 0): the order of the two layers does not matter.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(8, 0));
    Frames(60);
    EXPECT_TRUE(lines.empty());
    // A second of free fall takes the ball about 5 units down, through the floor.
    EXPECT_LT(body.Position().y, -1.0f);

    // The layer is read at every step: moving the ball to a layer that meets the floor stops it.
    body.GetGameObject().GetTransform().SetPosition({0, 0.5f, 0});
    body.SetVelocity({0, 0, 0});
    body.GetGameObject().SetLayer(9);
    Frames(30);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
    EXPECT_EQ(Story(lines).front(), "enter floor");
}

TEST_F(Events, SleepingBodiesStopStayingWithoutExiting) {
    std::vector<std::string> lines;
    Floor();
    engine::RigidBody& body = Ball("ball", {0, 0.5f, 0});
    body.GetGameObject().AddComponent<Journal>(lines);
    // Five seconds, enough for the resting ball to fall asleep.
    Frames(300);
    ASSERT_TRUE(body.IsSleeping());
    // A sleeping ball must add neither a stay nor an exit, so the count has to remain as it is.
    const std::size_t before = lines.size();
    Frames(10);
    EXPECT_EQ(lines.size(), before);
    // The push wakes the ball. It is told stay and not enter, because the contact lasted through
    // its sleep.
    body.AddForce({1, 0, 0}, engine::ForceMode::VelocityChange);
    Frames(1);
    EXPECT_EQ(lines.back(), std::to_string(scene.Time().frameCount) + " stay floor");
}

}  // namespace
