/*
 * Steps small scenes and compares the resulting poses and velocities with figures worked out by
 * hand for a step of 1/60 s. Tests built on the fixture create objects, set up their bodies, let
 * Frames advance the scene and then read the bodies back. Changes made through a Transform are
 * picked up by the next frame, so a test has to step before it checks them. The last test works
 * without the fixture and compares two complete runs in scenes of their own.
 */
#include <cstring>
#include <vector>

#include "physics_fixture.h"

namespace {

using engine::ForceMode;
using engine::RigidBody;

class Bodies : public physics_test::PhysicsScene {
protected:
    // Gravity is off, so a box moves only by what the test gives it. The scene owns the body, and
    // the reference ends with DestroyImmediate on its object.
    RigidBody& FloatingBox(std::string name, glm::vec3 position) {
        auto& box = Box(std::move(name), position, {1, 1, 1});
        RigidBody& body = box.GetGameObject().AddComponent<RigidBody>();
        body.SetUseGravity(false);
        return body;
    }
};

TEST_F(Bodies, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    Floor();
    RigidBody& ball = Ball("ball", {2, 0.5f, 0});
    auto& pusher = Box("pusher", {0, 0.5f, 0}, {1, 1, 1});
    RigidBody& body = pusher.GetGameObject().AddComponent<RigidBody>();
    body.SetKinematic(true);
    Frames(5);
    for (int i = 0; i < 60; ++i) {
        // The Transform is moved, not the body; the body has to follow and derive its velocity
        // from the step. Sixty moves of 0.05 add up to 3.
        pusher.GetGameObject().GetTransform().Translate({0.05f, 0, 0}, engine::Space::World);
        Frames(1);
    }
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-3f);  // 0.05 per 1/60 s
    // The box's face ends at 3.0 + 0.5 = 3.5, so a ball still near its start at 2 would have been
    // passed through.
    EXPECT_GT(ball.Position().x, 3.4f);           // pushed ahead of the pusher's face
    EXPECT_NEAR(pusher.GetGameObject().GetTransform().Position().y, 0.5f, 1e-6f);  // never moved by physics
}

TEST_F(Bodies, SwitchingKinematicHoldsAndReleasesTheBody) {
    auto& box = Box("box", {0, 3, 0}, {1, 1, 1});
    RigidBody& body = box.GetGameObject().AddComponent<RigidBody>();
    body.SetKinematic(true);
    // Carrying at 0.1 per step amounts to 6 units per second, a speed that must not survive the
    // release.
    for (int i = 0; i < 30; ++i) {
        box.GetGameObject().GetTransform().Translate({0.1f, 0, 0}, engine::Space::World);
        Frames(1);
    }
    EXPECT_NEAR(body.Position().y, 3.0f, 1e-6f);

    // Released: it falls from rest, not with the speed it was carried at.
    body.SetKinematic(false);
    Frames(1);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(body.Velocity().y, -9.81f / 60.0f, 1e-3f);
    // Thirty steps of falling make half a second, about 1.2 units, which takes the box from 3 to
    // below 2.
    Frames(29);
    EXPECT_LT(body.Position().y, 2.0f);

    const float heldAt = body.Position().y;
    body.SetKinematic(true);
    Frames(30);
    EXPECT_FLOAT_EQ(body.Position().y, heldAt);
    EXPECT_TRUE(body.IsKinematic());
}

// At one unit per second, 20 steps move a free axis by about 0.33, far above the 1e-4 that
// separates moving from standing still.
TEST_F(Bodies, FrozenAxesTable) {
    struct Case {
        const char* name;
        std::uint32_t constraints;
        glm::vec3 velocity;
        glm::vec3 angularVelocity;
        bool gravity;
        glm::vec3 expectMoved;    // 1 where the position must change, 0 where it must not
        glm::vec3 expectTurned;   // the same for the angular velocity after the run
    };
    const Case cases[] = {
        {"nothing frozen", engine::kConstraintsNone, {1, 0, 1}, {0, 1, 0}, false, {1, 0, 1}, {0, 1, 0}},
        {"position X frozen", engine::kFreezePositionX, {1, 0, 1}, {0, 0, 0}, false, {0, 0, 1}, {0, 0, 0}},
        {"position Y frozen under gravity", engine::kFreezePositionY, {0, 0, 0}, {0, 0, 0}, true, {0, 0, 0}, {0, 0, 0}},
        {"rotation Y frozen", engine::kFreezeRotationY, {0, 0, 0}, {1, 1, 0}, false, {0, 0, 0}, {1, 0, 0}},
        {"everything frozen", engine::kFreezeAll, {1, 1, 1}, {1, 1, 1}, true, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody& body = FloatingBox(c.name, {0, 10, 0});
        body.SetUseGravity(c.gravity);
        // Without this, drag would slow the spin that the table expects to last.
        body.SetAngularDrag(0);
        body.SetConstraints(c.constraints);
        body.SetVelocity(c.velocity);
        body.SetAngularVelocity(c.angularVelocity);
        Frames(20);
        const glm::vec3 moved = body.Position() - glm::vec3(0, 10, 0);
        const glm::vec3 w = body.AngularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            // Both sides are booleans, so a frozen axis that moves fails just as a free axis that
            // stands still does.
            EXPECT_EQ(std::abs(moved[axis]) > 1e-4f, c.expectMoved[axis] > 0);
            EXPECT_EQ(std::abs(w[axis]) > 1e-4f, c.expectTurned[axis] > 0);
        }
        // Frozen rotations also hold against torque.
        if (c.constraints == engine::kFreezeAll) {
            body.AddTorque({5, 5, 5}, ForceMode::Impulse);
            body.AddForce({5, 5, 5}, ForceMode::Impulse);
            Frames(5);
            // Compared exactly: a fully frozen body may not drift by even a rounding error.
            EXPECT_EQ(body.Position(), glm::vec3(0, 10, 0));
        }
        // The cases all start at the same point, so a body left behind would collide with the next
        // one.
        scene.DestroyImmediate(body.GetGameObject());
    }
}

// With mass 2, an impulse of 3 gives 3 / 2 = 1.5 and a force of 120 gives 120 / 2 / 60 = 1 after a
// step. VelocityChange and Acceleration leave the mass out: 3 stays 3, and 60 / 60 = 1.
TEST_F(Bodies, ForceModesTable) {
    struct Case {
        ForceMode mode;
        float amount;
        float before;  // speed at once
        float after;   // speed after one step
    };
    // A body of mass 2, no gravity; one step is 1/60 s.
    const Case cases[] = {
        {ForceMode::VelocityChange, 3, 3, 3},
        {ForceMode::Impulse, 3, 1.5f, 1.5f},
        {ForceMode::Force, 120, 0, 1.0f},
        {ForceMode::Acceleration, 60, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RigidBody& body = FloatingBox("b", {0, 0, 0});
        body.SetMass(2);
        Frames(1);
        body.AddForce({c.amount, 0, 0}, c.mode);
        // Read before a step has run: VelocityChange and Impulse already show in the velocity,
        // while Force and Acceleration wait for the step.
        EXPECT_NEAR(body.Velocity().x, c.before, 1e-5f);
        Frames(1);
        EXPECT_NEAR(body.Velocity().x, c.after, 1e-4f);
        Frames(1);  // forces last one step only
        EXPECT_NEAR(body.Velocity().x, c.after, 1e-4f);
        scene.DestroyImmediate(body.GetGameObject());
    }
    // Torque the same way: an angular velocity change whatever the inertia.
    RigidBody& spinner = FloatingBox("spinner", {0, 0, 0});
    spinner.SetAngularDrag(0);
    spinner.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    Frames(1);
    EXPECT_NEAR(spinner.AngularVelocity().y, 2.0f, 1e-4f);
    // Adds 60 / 60 = 1 to the spin of 2 that is already there.
    spinner.AddTorque({0, 60, 0}, ForceMode::Acceleration);
    Frames(1);
    EXPECT_NEAR(spinner.AngularVelocity().y, 3.0f, 1e-3f);
}

TEST_F(Bodies, GravitySwitchAndDrag) {
    RigidBody& body = FloatingBox("b", {0, 5, 0});
    Frames(30);
    EXPECT_EQ(body.Position().y, 5.0f);
    body.SetUseGravity(true);
    Frames(30);
    EXPECT_LT(body.Position().y, 4.0f);

    RigidBody& slowed = FloatingBox("slowed", {10, 0, 0});
    slowed.SetDrag(6);
    slowed.SetVelocity({1, 0, 0});
    Frames(1);
    // Drag divides the speed by 1 + drag * step, giving 1 / 1.1 = 0.909. Multiplying by 1 - 0.1
    // would give 0.9, well outside the tolerance.
    EXPECT_NEAR(slowed.Velocity().x, 1.0f / (1.0f + 6.0f / 60.0f), 1e-5f);
}

TEST_F(Bodies, ASleepingBodyWaitsUntilDisturbed) {
    RigidBody& shelf = Box("shelf", {0, 3, 0}, {1, 1, 1}).GetGameObject().AddComponent<RigidBody>();
    shelf.SetKinematic(true);
    Frames(2);
    // Released and put to sleep in the same frame: it stays asleep in the air.
    shelf.SetKinematic(false);
    // Sleep comes after the switch to dynamic, and no frame runs between them in which gravity
    // could start the fall.
    shelf.Sleep();
    Frames(30);
    EXPECT_TRUE(shelf.IsSleeping());
    EXPECT_FLOAT_EQ(shelf.Position().y, 3.0f);

    // A falling ball wakes it.
    Ball("ball", {0, 5, 0});
    // There is no floor here, so once it is hit the shelf keeps falling together with the ball.
    Frames(60);
    EXPECT_FALSE(shelf.IsSleeping());
    EXPECT_LT(shelf.Position().y, 2.0f);

    RigidBody& other = FloatingBox("other", {5, 5, 0});
    other.SetUseGravity(true);
    other.Sleep();
    Frames(10);
    EXPECT_FLOAT_EQ(other.Position().y, 5.0f);
    // Nothing touches this box, so the explicit call is what lets gravity act on it again.
    other.WakeUp();
    Frames(10);
    EXPECT_LT(other.Position().y, 5.0f);
}

TEST_F(Bodies, MovingADynamicBodysObjectTeleportsItKeepingItsVelocity) {
    RigidBody& body = FloatingBox("b", {0, 0, 0});
    body.SetVelocity({0, 0, 6});
    Frames(10);
    EXPECT_NEAR(body.Position().z, 1.0f, 1e-4f);
    // This also resets z from 1 to 0. The next step then adds 6 / 60 = 0.1, which shows that the
    // velocity outlived the jump.
    body.GetGameObject().GetTransform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_NEAR(body.Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body.Position().z, 0.1f, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 6.0f, 1e-5f);
}

TEST_F(Bodies, ChildCollidersShapeTheBody) {
    Floor();
    auto& root = Object("root", {0, 2, 0});
    RigidBody& body = root.AddComponent<RigidBody>();
    // The box hangs 0.5 below the root, which has no collider of its own. At rest the box's centre
    // is at 0.5 and the root at 1.0, and the centre of mass lies in the box, not at the root's
    // origin.
    auto& foot = Box("foot", {0, 1.5f, 0}, {2, 1, 2}, &root);
    Frames(120);
    // The compound (one collider offset below the body's origin) rests on the floor.
    EXPECT_NEAR(foot.GetGameObject().GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(root.GetTransform().Position().y, 1.0f, 0.02f);
    EXPECT_EQ(foot.AttachedRigidbody(), &body);
    EXPECT_NEAR(body.WorldCenterOfMass().y, 0.5f, 0.02f);
}

// Runs a pile of tumbling boxes and returns every pose, bit for bit.
std::vector<float> RunPile() {
    // A new scene and world for each call, so that nothing from an earlier run can influence the
    // result.
    engine::Scene scene;
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene));
    auto& floor = scene.CreateObject("floor").AddComponent<engine::BoxCollider>();
    floor.SetSize({40, 1, 40});
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    // The pointers stay valid because the scene owns the bodies and nothing is destroyed before
    // the poses are read.
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 12; ++i) {
        auto& o = scene.CreateObject("box" + std::to_string(i));
        // Uneven offsets and turns make the boxes topple and hit each other, so many contacts have
        // to be solved in the same order.
        o.GetTransform().SetPosition({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
        o.GetTransform().SetEulerAngles({10.0f * i, 7.0f * i, 3.0f * i});
        o.AddComponent<engine::BoxCollider>();
        bodies.push_back(&o.AddComponent<RigidBody>());
    }
    for (int f = 0; f < 240; ++f) scene.RunFrame();
    std::vector<float> out;
    for (RigidBody* b : bodies) {
        const glm::vec3 p = b->Position();
        const glm::quat q = b->Rotation();
        // Seven floats per body, 84 for the twelve boxes.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPoses) {
    const std::vector<float> a = RunPile();
    const std::vector<float> b = RunPile();
    // memcmp reads a.size() floats from both arrays, so a shorter b has to stop the test here.
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
