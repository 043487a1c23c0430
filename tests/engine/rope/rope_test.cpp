#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"
#include "engine/rope/rope_system.h"

namespace {

using engine::GameObject;
using engine::RigidBody;
using engine::Rope;
using engine::RopeConnection;

class Ropes : public ::testing::Test {
protected:
    Ropes() {
        engine::Log::SetEchoToStderr(false);
        scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene));
        scene.AddSystem(std::make_unique<engine::RopeSystem>());
        auto& floor = scene.CreateObject("floor").AddComponent<engine::BoxCollider>();
        floor.SetSize({60, 1, 60});
        floor.GetTransform().SetPosition({0, -0.5f, 0});
    }

    // A rope along +X from `start`, `length` long.
    Rope& MakeRope(glm::vec3 start, float length, float radius = 0.22f) {
        GameObject& o = scene.CreateObject("rope");
        o.GetTransform().SetPosition(start);
        Rope& rope = o.AddComponent<Rope>();
        rope.AddSpawnPoint({0, 0, 0});
        rope.AddSpawnPoint({length, 0, 0});
        rope.SetRadius(radius);
        return rope;
    }
    RopeConnection& Tie(Rope& rope, GameObject& target, float location) {
        RopeConnection& c = scene.CreateObject("tie").AddComponent<RopeConnection>();
        c.SetRope(&rope);
        c.SetTarget(&target);
        c.SetRopeLocation(location);
        return c;
    }
    GameObject& Point(glm::vec3 at) {
        GameObject& o = scene.CreateObject("point");
        o.GetTransform().SetPosition(at);
        return o;
    }
    // A dynamic box of size 0.5 resting on the floor.
    RigidBody& Plug(glm::vec3 at) {
        GameObject& o = scene.CreateObject("plug");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        return o.AddComponent<RigidBody>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    static float Distance(const RopeConnection& a, const RopeConnection& b) { return glm::distance(a.TiedPoint(), b.TiedPoint()); }

    engine::Scene scene;
};

TEST_F(Ropes, ParticlesAreLaidAlongTheSpawnCurve) {
    Rope& rope = MakeRope({1, 2, 3}, 8.0f);
    ASSERT_EQ(rope.ParticleCount(), 26);  // one every 1.5 radii of 0.22
    EXPECT_FLOAT_EQ(rope.RestLength(), 8.0f);
    EXPECT_EQ(rope.ParticlePosition(0), glm::vec3(1, 2, 3));
    EXPECT_NEAR(rope.ParticlePosition(25).x, 9.0f, 1e-5f);
    EXPECT_NEAR(rope.CurrentLength(), 8.0f, 1e-4f);
    EXPECT_EQ(rope.ParticlePosition(26), glm::vec3(0.0f));

    // A bent curve: the rest length follows the bend; a changed curve lays the rope anew.
    rope.AddSpawnPoint({8, 4, 0});
    EXPECT_FLOAT_EQ(rope.RestLength(), 12.0f);
    rope.SetParticleCount(4);
    EXPECT_EQ(rope.ParticleCount(), 4);
    EXPECT_NEAR(rope.ParticlePosition(2).x, 9.0f, 1e-5f);
    EXPECT_NEAR(rope.ParticlePosition(2).y, 2.0f, 1e-5f);
    EXPECT_NEAR(rope.ParticlePosition(3).y, 6.0f, 1e-5f);

    rope.ClearSpawnPoints();
    EXPECT_EQ(rope.ParticleCount(), 0);
}

TEST_F(Ropes, FallsOntoTheFloorAndLiesThere) {
    Rope& rope = MakeRope({-4, 2, 0}, 8.0f);
    Frames(180);
    for (const glm::vec3& p : rope.ParticlePositions()) {
        EXPECT_NEAR(p.y, 0.22f, 0.02f);
    }
    EXPECT_NEAR(rope.CurrentLength(), 8.0f, 0.2f);
}

// A rope at rest stops simulating; whatever it depends on wakes it: a changed setting, a collider
// arriving, its tied point moving (the tied particle follows even while the rope sleeps).
TEST_F(Ropes, SleepsAtRestAndWakesWhenItsSurroundingsChange) {
    Rope& rope = MakeRope({-4, 0.22f, 0}, 8.0f);
    GameObject& end = Point({-4, 0.22f, 0});
    Tie(rope, end, 0);
    Frames(120);
    ASSERT_TRUE(rope.IsSleeping());
    const std::vector<glm::vec3> resting = rope.ParticlePositions();
    Frames(30);
    EXPECT_EQ(rope.ParticlePositions(), resting);

    end.GetTransform().SetPosition({-4, 0.22f, 0.0005f});  // a creep below the threshold
    Frames(1);
    EXPECT_TRUE(rope.IsSleeping());
    EXPECT_EQ(rope.ParticlePosition(0), end.GetTransform().Position());

    rope.SetFriction(0.5f);
    EXPECT_FALSE(rope.IsSleeping());
    Frames(60);
    ASSERT_TRUE(rope.IsSleeping());

    // A low bar slid under the middle of the rope: the rope wakes and leaves it.
    const glm::vec3 middle = rope.ParticlePosition(rope.ParticleCount() / 2);
    auto& bar = scene.CreateObject("bar").AddComponent<engine::BoxCollider>();
    bar.SetSize({1, 0.2f, 20});
    bar.GetTransform().SetPosition({middle.x, 0.2f, 0});
    Frames(1);
    EXPECT_FALSE(rope.IsSleeping());
    Frames(60);
    for (const glm::vec3& p : rope.ParticlePositions()) {
        const bool inBar = std::abs(p.x - middle.x) < 0.5f && p.y < 0.3f && std::abs(p.z) < 10.0f;
        EXPECT_FALSE(inBar) << p.x << ", " << p.y << ", " << p.z;
    }

    Frames(240);
    end.GetTransform().SetPosition({-4, 3, 0});
    Frames(1);
    EXPECT_FALSE(rope.IsSleeping());
    EXPECT_EQ(rope.ParticlePosition(0), end.GetTransform().Position());
}

// A sleeping rope takes no new look while nothing it could see has changed; each change of what
// it lies on must still wake it (a stale look would leave it hanging in the air).
TEST_F(Ropes, ASleepingRopeWakesForEveryChangeOfWhatItLiesOn) {
    struct Case {
        const char* what;
        void (*change)(engine::Scene&, engine::BoxCollider& bar);
    };
    const Case cases[] = {
        {"resized", [](engine::Scene&, engine::BoxCollider& bar) { bar.SetSize({1, 0.1f, 20}); }},
        {"moved", [](engine::Scene&, engine::BoxCollider& bar) { bar.GetTransform().SetPosition({3, 0.25f, 0}); }},
        {"switched off", [](engine::Scene&, engine::BoxCollider& bar) { bar.SetEnabled(false); }},
        {"a trigger", [](engine::Scene&, engine::BoxCollider& bar) { bar.SetTrigger(true); }},
        {"a layer the rope ignores", [](engine::Scene&, engine::BoxCollider& bar) { bar.GetGameObject().SetLayer(2); }},
        {"gravity", [](engine::Scene& s, engine::BoxCollider&) { engine::PhysicsWorld::Of(s).SetGravity({0, -5, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene room;
        room.AddSystem(std::make_unique<engine::PhysicsWorld>(room));
        room.AddSystem(std::make_unique<engine::RopeSystem>());
        auto& floor = room.CreateObject("floor").AddComponent<engine::BoxCollider>();
        floor.SetSize({60, 1, 60});
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& bar = room.CreateObject("bar").AddComponent<engine::BoxCollider>();
        bar.SetSize({1, 0.5f, 20});
        bar.GetTransform().SetPosition({0, 0.25f, 0});
        GameObject& o = room.CreateObject("rope");
        o.GetTransform().SetPosition({-4, 0.72f, 0});
        Rope& rope = o.AddComponent<Rope>();
        rope.AddSpawnPoint({0, 0, 0});
        rope.AddSpawnPoint({8, 0, 0});
        for (int i = 0; i < 240; ++i) room.RunFrame();
        ASSERT_TRUE(rope.IsSleeping());
        for (int i = 0; i < 30; ++i) room.RunFrame();
        ASSERT_TRUE(rope.IsSleeping());
        c.change(room, bar);
        room.RunFrame();
        EXPECT_FALSE(rope.IsSleeping());
    }
}

// The sharpest bend along the rope, in degrees (0 for a straight rope).
float SharpestBend(const Rope& rope) {
    float sharpest = 0.0f;
    const auto& p = rope.ParticlePositions();
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const glm::vec3 a = glm::normalize(p[i] - p[i - 1]);
        const glm::vec3 b = glm::normalize(p[i + 1] - p[i]);
        sharpest = std::max(sharpest, glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))));
    }
    return sharpest;
}

// Slack between two ends close together: without bending resistance it folds into sharp kinks;
// with a 30 degree limit it falls in loose curves, and still comes to rest and sleeps.
TEST_F(Ropes, ResistsBendingYetComesToRest) {
    for (float maxBend : {180.0f, 30.0f}) {
        SCOPED_TRACE(maxBend);
        Rope& rope = MakeRope({-4, 1.5f, 3.0f * (maxBend < 180.0f)}, 8.0f);
        rope.SetMaxBend(maxBend);
        Tie(rope, Point({-4, 1.5f, 3.0f * (maxBend < 180.0f)}), 0);
        Tie(rope, Point({-2, 1.5f, 3.0f * (maxBend < 180.0f)}), 1);
        Frames(600);
        EXPECT_TRUE(rope.IsSleeping());
        if (maxBend < 180.0f) {
            EXPECT_LT(SharpestBend(rope), maxBend + 10.0f);
        } else {
            EXPECT_GT(SharpestBend(rope), 60.0f);
        }
    }
}

// Settled before it is seen: laid between its tied points (not along its spawn curve, which here
// runs through a wall beyond the far end), it comes to rest on this side of the wall and stays.
TEST_F(Ropes, SettlesBetweenItsTiesBeforeItIsSeen) {
    auto& wall = scene.CreateObject("wall").AddComponent<engine::BoxCollider>();
    wall.SetSize({0.6f, 3, 20});
    wall.GetTransform().SetPosition({1, 1.5f, 0});
    Rope& rope = MakeRope({-4, 0.3f, 0}, 8.0f);  // its spawn curve reaches x 4, past the wall
    rope.SetMaxBend(30.0f);
    Tie(rope, Point({-4, 0.3f, 0}), 0);
    Tie(rope, Point({-1, 0.3f, 0}), 1);
    const int steps = engine::RopeSystem::Of(scene).Settle(scene, {&rope}, 600);
    EXPECT_LT(steps, 600);
    EXPECT_TRUE(rope.IsSleeping());
    for (const glm::vec3& p : rope.ParticlePositions()) EXPECT_LT(p.x, 0.7f - 0.2f) << "through the wall";
    const std::vector<glm::vec3> settled = rope.ParticlePositions();
    Frames(60);
    for (std::size_t i = 0; i < settled.size(); ++i) EXPECT_LT(glm::distance(settled[i], rope.ParticlePositions()[i]), 0.02f);
}

TEST_F(Ropes, DrapesOverAWall) {
    auto& wall = scene.CreateObject("wall").AddComponent<engine::BoxCollider>();
    wall.SetSize({0.5f, 2, 6});
    wall.GetTransform().SetPosition({0, 1, 0});
    Rope& rope = MakeRope({-3, 3, 0}, 6.0f, 0.1f);
    Frames(240);
    const auto& p = rope.ParticlePositions();
    const glm::vec3 middle = p[p.size() / 2];
    EXPECT_NEAR(middle.y, 2.1f, 0.05f);  // on the wall's top
    EXPECT_LT(p.front().y, 1.0f);        // both ends hang down its sides
    EXPECT_LT(p.back().y, 1.0f);
    for (const glm::vec3& q : p) {
        const bool inWall = std::abs(q.x) < 0.25f && q.y < 2.0f;
        EXPECT_FALSE(inWall) << q.x << ", " << q.y;
    }
}

TEST_F(Ropes, EnergyLossCalmsASwing) {
    auto swingEnergy = [&](float loss) {
        Rope& rope = MakeRope({0, 6, 0}, 4.0f);
        rope.SetEnergyLoss(loss);
        Tie(rope, Point({0, 6, 0}), 0.0f);
        Frames(40);
        float travel = 0.0f;
        const glm::vec3 before = rope.ParticlePosition(rope.ParticleCount() - 1);
        Frames(1);
        travel = glm::distance(before, rope.ParticlePosition(rope.ParticleCount() - 1));
        scene.DestroyImmediate(rope.GetGameObject());
        return travel;
    };
    const float free = swingEnergy(0.0f);
    const float damped = swingEnergy(0.5f);
    EXPECT_GT(free, 3.0f * damped);
}

TEST_F(Ropes, TiedParticlesFollowTheirTargets) {
    Rope& rope = MakeRope({0, 1, 0}, 8.0f);
    GameObject& a = Point({0, 1, 0});
    GameObject& b = Point({3, 1, 2});
    Tie(rope, a, 0.0f);
    Tie(rope, b, 1.0f);
    Frames(2);
    EXPECT_EQ(rope.ParticlePosition(0), glm::vec3(0, 1, 0));
    EXPECT_EQ(rope.ParticlePosition(rope.ParticleCount() - 1), glm::vec3(3, 1, 2));
    b.GetTransform().SetPosition({-2, 3, 1});
    Frames(1);
    EXPECT_EQ(rope.ParticlePosition(rope.ParticleCount() - 1), glm::vec3(-2, 3, 1));
}

TEST_F(Ropes, PullsOnlyWhenTautAndTowardsTheRope) {
    Rope& rope = MakeRope({0, 0.25f, 0}, 8.0f);
    RopeConnection& fixed = Tie(rope, Point({0, 0.25f, 0}), 0.0f);
    RigidBody& plug = Plug({6, 0.25f, 0});
    RopeConnection& end = Tie(rope, plug.GetGameObject(), 1.0f);
    Frames(30);
    EXPECT_EQ(end.LastPull(), glm::vec3(0.0f));  // within reach: slack
    EXPECT_NEAR(plug.Position().x, 6.0f, 1e-3f);

    // Carried beyond the rest length and let go: the rope pulls it back towards the fixed end.
    plug.GetGameObject().GetTransform().SetPosition({11, 0.25f, 0});
    Frames(1);
    EXPECT_LT(end.LastPull().x, 0.0f);
    EXPECT_LE(glm::length(end.LastPull()), end.MaxForce() + 1e-3f);
    EXPECT_EQ(fixed.LastPull(), glm::vec3(0.0f));  // no body there to pull
    Frames(180);
    EXPECT_LT(Distance(fixed, end), 8.0f * 1.05f);
    EXPECT_GT(Distance(fixed, end), 6.5f);  // drawn back, not flung towards the other end
    EXPECT_LT(glm::length(plug.Velocity()), 0.1f);
}

TEST_F(Ropes, TwoBodiesPullEachOther) {
    Rope& rope = MakeRope({0, 0.25f, 0}, 4.0f);
    RigidBody& left = Plug({0, 0.25f, 0});
    RigidBody& right = Plug({4, 0.25f, 0});
    RopeConnection& a = Tie(rope, left.GetGameObject(), 0.0f);
    RopeConnection& b = Tie(rope, right.GetGameObject(), 1.0f);
    Frames(10);
    // The right body is dragged away; the rope drags the left one after it.
    for (int i = 0; i < 90; ++i) {
        right.SetVelocity({3, 0, 0});
        Frames(1);
    }
    EXPECT_GT(left.Position().x, 1.0f);
    EXPECT_GT(a.LastPull().x, 0.0f);
    EXPECT_LT(b.LastPull().x, 0.0f);
    EXPECT_NEAR(glm::length(a.LastPull()), glm::length(b.LastPull()), 1e-3f);  // the same mass at both ends
}

// A plug dragged the way the drag controller does it (velocity towards the finger) far past the
// rope's reach, held there, and brought back.
TEST_F(Ropes, StaysCalmWhenCarriedTenUnitsPastItsRestLength) {
    Rope& rope = MakeRope({0, 0.5f, 0}, 8.0f);
    RopeConnection& device = Tie(rope, Point({0, 0.5f, 0}), 0.0f);
    RigidBody& plug = Plug({8, 0.25f, 0});
    RopeConnection& end = Tie(rope, plug.GetGameObject(), 1.0f);
    auto dragTo = [&](glm::vec3 finger, int frames) {
        for (int i = 0; i < frames; ++i) {
            plug.SetVelocity((finger - plug.Position()) * 50.0f);
            Frames(1);
            for (const glm::vec3& p : rope.ParticlePositions()) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                ASSERT_GT(p.y, 0.22f - 0.03f) << "a particle went into the floor";
                ASSERT_LT(glm::length(p), 40.0f) << "the rope flew off";
            }
            ASSERT_GT(plug.Position().y, 0.2f) << "the plug went into the floor";
        }
    };
    dragTo({18, 0.25f, 0}, 90);
    EXPECT_NEAR(plug.Position().x, 18.0f, 0.2f);  // the drag wins over the capped pull
    EXPECT_NEAR(rope.CurrentLength(), Distance(device, end), 0.3f);  // stretched straight
    dragTo({0, 0.25f, 18}, 120);                                     // swept round at full stretch
    dragTo({3, 0.25f, 3}, 120);                                      // and back within reach
    EXPECT_LT(rope.CurrentLength(), 8.0f * 1.05f);
    EXPECT_EQ(end.LastPull(), glm::vec3(0.0f));
}

std::vector<float> RunSwing() {
    engine::Scene scene;
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene));
    scene.AddSystem(std::make_unique<engine::RopeSystem>());
    auto& floor = scene.CreateObject("floor").AddComponent<engine::BoxCollider>();
    floor.SetSize({60, 1, 60});
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    GameObject& o = scene.CreateObject("rope");
    o.GetTransform().SetPosition({0, 3, 0});
    Rope& rope = o.AddComponent<Rope>();
    rope.AddSpawnPoint({0, 0, 0});
    rope.AddSpawnPoint({6, 0, 1});
    rope.SetRadius(0.2f);
    RopeConnection& c = o.AddComponent<RopeConnection>();
    c.SetTarget(&o);
    GameObject& plug = scene.CreateObject("plug");
    plug.GetTransform().SetPosition({6, 3, 1});
    plug.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    plug.AddComponent<RigidBody>();
    RopeConnection& e = plug.AddComponent<RopeConnection>();
    e.SetRope(&rope);
    e.SetTarget(&plug);
    e.SetRopeLocation(1);
    for (int i = 0; i < 200; ++i) scene.RunFrame();
    std::vector<float> out;
    for (const glm::vec3& p : rope.ParticlePositions()) out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}

TEST(RopeDeterminism, SameInputsGiveBitIdenticalParticles) {
    const auto a = RunSwing();
    const auto b = RunSwing();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

// A rope pushed into a box that stands on the floor leaves through a face that opens onto free
// space: through the bottom it would land in the floor, be sent straight back, and stay caught
// under the floor with its segments stretched.
TEST_F(Ropes, IsNeverCaughtUnderTheFloorByABoxStandingOnIt) {
    auto& box = scene.CreateObject("phone").AddComponent<engine::BoxCollider>();
    box.SetSize({2.4f, 0.45f, 4.2f});
    box.GetTransform().SetPosition({0, 0.225f, 0});
    Rope& rope = MakeRope({-3, 0.2f, 0}, 8.0f);  // laid through the box, nearer its bottom than its top
    rope.SetMaxBend(30.0f);
    Tie(rope, Point({-3, 0.2f, 0}), 0);
    Tie(rope, Point({3, 0.2f, 0}), 1);
    Frames(180);
    for (const glm::vec3& p : rope.ParticlePositions()) EXPECT_GT(p.y, 0.0f) << "under the floor at x " << p.x;
    EXPECT_LT(rope.CurrentLength(), 1.01f * rope.RestLength()) << "stretched";
}

// A cable that leaves the back of a tall box for a point in front of it, with something in the
// way on the side its first arc avoids: laid through the box, it would settle caught on both
// sides of it, stretched, and pull its ends from the first frame on. It goes round instead.
TEST_F(Ropes, SettlesRoundWhatItsFirstArcRanThrough) {
    auto& television = scene.CreateObject("television").AddComponent<engine::BoxCollider>();
    television.SetSize({5, 4.2f, 1.2f});
    television.GetTransform().SetPosition({-3.8f, 2.1f, 3.5f});
    auto& crank = scene.CreateObject("crank").AddComponent<engine::BoxCollider>();
    crank.SetSize({2.5f, 2.5f, 2.5f});
    crank.GetTransform().SetPosition({1.0f, 1.25f, 3.5f});
    Rope& rope = MakeRope({-3.8f, 0.3f, 4.2f}, 9.6f);
    rope.SetMaxBend(30.0f);
    Tie(rope, Point({-3.8f, 0.3f, 4.2f}), 0);
    Tie(rope, Point({-1.5f, 1.35f, 0}), 1);
    engine::RopeSystem::Of(scene).Settle(scene, {&rope}, 600);
    EXPECT_TRUE(rope.IsSleeping());
    EXPECT_LT(rope.CurrentLength(), 1.01f * rope.RestLength()) << "caught on the television";
    for (const glm::vec3& p : rope.ParticlePositions()) {
        const bool inside = std::abs(p.x + 3.8f) < 2.5f && p.y < 4.2f && std::abs(p.z - 3.5f) < 0.6f;
        EXPECT_FALSE(inside) << p.x << ", " << p.y << ", " << p.z;
    }
}

// Slack on the floor rising to a tie above it (a plug's top) comes to rest and sleeps, instead of
// creeping along the floor for seconds (the cable moving after the stage is first seen).
TEST_F(Ropes, SlackOnTheFloorComesToRest) {
    Rope& rope = MakeRope({-4, 0.3f, 0}, 9.6f);
    rope.SetMaxBend(30.0f);
    Tie(rope, Point({-4, 0.3f, 0}), 0);
    Tie(rope, Point({0, 1.35f, 0}), 1);
    const int steps = engine::RopeSystem::Of(scene).Settle(scene, {&rope}, 600);
    EXPECT_LT(steps, 400);
    ASSERT_TRUE(rope.IsSleeping());
    const std::vector<glm::vec3> settled = rope.ParticlePositions();
    Frames(60);
    for (std::size_t i = 0; i < settled.size(); ++i) EXPECT_LT(glm::distance(settled[i], rope.ParticlePositions()[i]), 0.01f);
}

// A cable whose post stands under a parked car (a moving body) leaves the post through the car
// while the post is inside it, instead of resting stretched from the post to the car's side.
TEST_F(Ropes, PassesThroughAMovingBodyThatHoldsItsTie) {
    GameObject& car = scene.CreateObject("car");
    car.GetTransform().SetPosition({-4, 0.6f, 1.5f});
    car.AddComponent<engine::BoxCollider>().SetSize({1.4f, 1.0f, 2.4f});
    car.AddComponent<RigidBody>().SetKinematic(true);
    Rope& rope = MakeRope({-4, 0.3f, 1.0f}, 8.0f);
    rope.SetMaxBend(30.0f);
    Tie(rope, Point({-4, 0.3f, 1.0f}), 0);
    Tie(rope, Point({-4.6f, 1.35f, -2.4f}), 1);
    engine::RopeSystem::Of(scene).Settle(scene, {&rope}, 600);
    EXPECT_LT(rope.CurrentLength(), 1.01f * rope.RestLength()) << "stretched out of the car";
}

// Dragged fast, a cable's particles travel in one step far from where the step found what was
// near them: a wall they only reach during the step still holds them.
TEST_F(Ropes, AWallReachedWithinAStepHoldsTheCable) {
    auto& wall = scene.CreateObject("wall").AddComponent<engine::BoxCollider>();
    wall.SetSize({0.6f, 4, 6});
    wall.GetTransform().SetPosition({3, 2, 0});
    Rope& rope = MakeRope({-2, 0.3f, 0}, 3.0f);
    GameObject& hand = Point({1, 0.3f, 0});
    Tie(rope, hand, 1);
    Frames(20);
    const auto inWall = [](glm::vec3 p) { return std::abs(p.x - 3) < 0.3f && p.y < 4 && std::abs(p.z) < 3; };
    int through = 0;
    for (int frame = 0; frame < 30; ++frame) {
        hand.GetTransform().SetPosition({1 + 0.4f * static_cast<float>(frame), 0.3f, 0});
        scene.RunFrame();
        const auto& p = rope.ParticlePositions();
        for (std::size_t i = 0; i + 1 < p.size(); ++i) EXPECT_FALSE(inWall(p[i])) << "particle " << i << " in the wall at frame " << frame;
        if (p.back().x > 3.3f) ++through;
    }
    EXPECT_GT(through, 10) << "the hand did not pull the cable against the wall";
}

}  // namespace

