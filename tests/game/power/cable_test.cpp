/*
 * Runs a MyRope cable between a device and a plug and checks what its Init builds: a simulated
 * rope, a connection at each end and a tube to draw it. The fixture lays out the floor, the bodies
 * and the attach points; a cable test then sets what it needs, calls Init and, where motion
 * matters, steps frames. Length and ends are set before Init, which lays the rope from them. The
 * last two tests use scenes of their own for LimitVelocity and SyncTransform, which act on each
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"
#include "engine/rope/rope_system.h"
#include "engine/rope/rope_tube.h"
#include "game/power/limit_velocity.h"
#include "game/power/my_rope.h"
#include "game/power/sync_transform.h"

namespace {

using engine::GameObject;

// A device standing on the floor with a cable to a plug: the device's attach point is `first`,
// the plug's anchor is `end`.
class Cable : public ::testing::Test {
protected:
    Cable() {
        engine::Log::SetEchoToStderr(false);
        // The log capture is shared by the whole process, so it is emptied here; otherwise an old
        // message could satisfy MissingAttachPointIsReported.
        engine::Log::ClearCapture();
        scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene));
        scene.AddSystem(std::make_unique<engine::RopeSystem>());
        auto& floor = scene.CreateObject("floor").AddComponent<engine::BoxCollider>();
        floor.SetSize({60, 1, 60});
        floor.GetTransform().SetPosition({0, -0.5f, 0});

        device = &scene.CreateObject("device");
        device->GetTransform().SetPosition({0, 0.5f, 0});
        device->AddComponent<engine::BoxCollider>();
        device->AddComponent<engine::RigidBody>().SetKinematic(true);
        first = &scene.CreateObject("first", device);
        first->GetTransform().SetPosition({0.5f, 0.5f, 0});

        plug = &scene.CreateObject("plug");
        plug->GetTransform().SetPosition({4, 0.25f, 0});
        plug->AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        plugBody = &plug->AddComponent<engine::RigidBody>();
        anchor = &scene.CreateObject("Anchor", plug);
        // On the plug's face towards the device: 4 - 0.25 = 3.75. From `first` at 0.5 that leaves
        // a gap of 3.25.
        anchor->GetTransform().SetPosition({3.75f, 0.25f, 0});

        GameObject& cable = scene.CreateObject("cable");
        cable.GetTransform().SetPosition(first->GetTransform().Position());
        rope = &cable.AddComponent<MyRope>();
        rope->SetFirst(first);
        rope->SetEnd(anchor);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }

    engine::Scene scene;
    GameObject* device;
    GameObject* first;
    GameObject* plug;
    engine::RigidBody* plugBody;
    GameObject* anchor;
    MyRope* rope;
};

// MaxDistance is 0.8 of the length, so 10 gives 8, and the rope is laid straight along x for that
// distance in the cable's own frame, not to the plug 3.25 away. The second Init must change
// nothing.
TEST_F(Cable, InitLaysTheRopeOnceWithTheCableNumbers) {
    rope->SetLength(10);
    EXPECT_FLOAT_EQ(rope->MaxDistance(), 8.0f);
    rope->Init();
    rope->Init();  // the device and a socket both initialising it
    engine::Rope* r = rope->GetRope();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->SpawnPoints().size(), 2u);
    EXPECT_EQ(r->SpawnPoints()[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(r->SpawnPoints()[1], glm::vec3(8, 0, 0));
    EXPECT_FLOAT_EQ(r->Radius(), 0.22f);
    EXPECT_FLOAT_EQ(r->EnergyLoss(), 0.05f);
    EXPECT_FLOAT_EQ(r->RestLength(), 8.0f);
    EXPECT_TRUE(rope->IsInitialized());

    // Tied to the device's attach point and to the plug's anchor, with their bodies.
    auto* deviceSide = rope->GetGameObject().GetComponent<engine::RopeConnection>();
    // The device side's connection sits on the cable's object, the plug side's on the anchor; each
    // holds the body found on the parent of its attach point.
    auto* plugSide = anchor->GetComponent<engine::RopeConnection>();
    ASSERT_NE(deviceSide, nullptr);
    ASSERT_NE(plugSide, nullptr);
    EXPECT_EQ(deviceSide->Body(), device->GetComponent<engine::RigidBody>());
    EXPECT_EQ(plugSide->Body(), plugBody);
    EXPECT_EQ(plugSide->GetRope(), r);
    Frames(2);
    EXPECT_EQ(r->ParticlePosition(0), first->GetTransform().Position());
    EXPECT_EQ(r->ParticlePosition(r->ParticleCount() - 1), anchor->GetTransform().Position());
}

TEST_F(Cable, CenterIsTheMiddleParticleOrTheCablesOwnPosition) {
    EXPECT_EQ(rope->GetCenterPos(), rope->GetTransform().Position());  // no particles before Init
    // A rope handed over with SetRope before Init is kept, so its particle count of 4 survives.
    rope->GetGameObject().AddComponent<engine::Rope>().SetParticleCount(4);
    rope->SetRope(rope->GetGameObject().GetComponent<engine::Rope>());
    rope->SetLength(5);
    rope->Init();
    ASSERT_EQ(rope->GetRope()->ParticleCount(), 4);
    EXPECT_EQ(rope->GetCenterPos(), rope->GetRope()->ParticlePosition(2));
    // Length 5 gives a reach of 4, and 4 particles split it into 3 equal gaps. Index 4 / 2 = 2
    // lies two gaps along: 0.5 + 2.667 = 3.167. No frame may run first, as the rope could then
    // leave its straight start.
    EXPECT_NEAR(rope->GetCenterPos().x, 0.5f + 4.0f * 2.0f / 3.0f, 1e-5f);
}

TEST_F(Cable, MaterialReachesTheTubeAtOnce) {
    auto blue = engine::Material::Create({0, 0, 1, 1}, "blue");
    rope->SetMaterial(blue);
    rope->Init();
    auto* tube = rope->GetGameObject().GetComponent<engine::RopeTube>();
    ASSERT_NE(tube, nullptr);
    auto* renderer = rope->GetGameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), blue);
    auto red = engine::Material::Create({1, 0, 0, 1}, "red");
    rope->SetMaterial(red);  // the mouse trap's flash
    EXPECT_EQ(renderer->SharedMaterial(), red);
    Frames(1);
    EXPECT_FALSE(tube->GetMesh()->LocalBounds().empty);  // kept for the probe even headless
    tube->Rebuild();
    EXPECT_GT(tube->GetMesh()->VertexCount(), 0u);
}

// At rest the gap of 3.25 is within the reach of 8, so the pull is exactly zero. Moving the plug
// to x 11 puts its anchor at 10.75, which is 10.25 from `first`, and the pull then points back to
// the device, along -x.
TEST_F(Cable, PullsThePlugOnlyPastItsReach) {
    rope->SetLength(10);
    rope->Init();
    auto* plugSide = anchor->GetComponent<engine::RopeConnection>();
    Frames(30);
    EXPECT_EQ(plugSide->LastPull(), glm::vec3(0.0f));
    plug->GetTransform().SetPosition({11, 0.25f, 0});
    Frames(1);
    EXPECT_LT(plugSide->LastPull().x, 0.0f);
}

TEST_F(Cable, ASecondInitAfterTheFirstKeepsTheConnections) {
    rope->Init();
    rope->Init();
    EXPECT_EQ(rope->GetGameObject().GetComponents<engine::RopeConnection>().size(), 1u);
    EXPECT_EQ(anchor->GetComponents<engine::RopeConnection>().size(), 1u);
}

TEST_F(Cable, MissingAttachPointIsReported) {
    rope->SetEnd(nullptr);
    rope->Init();
    EXPECT_TRUE(engine::Log::Contains("cable cable has no end attach point"));
}

TEST(LimitVelocityTest, CapsTheSpeedKeepingTheDirection) {
    engine::Log::SetEchoToStderr(false);
    engine::Scene scene;
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene));
    auto& o = scene.CreateObject("plug");
    o.AddComponent<engine::SphereCollider>();
    auto& body = o.AddComponent<engine::RigidBody>();
    body.SetUseGravity(false);
    o.AddComponent<LimitVelocity>();
    // Speed 20 comes down to 10, so both parts are halved: 12 to 6 and 16 to 8. The later (3, 0,
    // 4) has speed 5, under the cap, and passes unchanged. Gravity is off because it would add to
    // y.
    body.SetVelocity({0, 12, 16});  // 20
    scene.RunFrame();
    EXPECT_NEAR(body.Velocity().y, 6.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 8.0f, 1e-4f);
    body.SetVelocity({3, 0, 4});
    scene.RunFrame();
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 4.0f, 1e-4f);
}

TEST(SyncTransformTest, FollowsItsTargetAndStraightensEachStep) {
    engine::Scene scene;
    auto& target = scene.CreateObject("target");
    target.GetTransform().SetPosition({12, 0, 0});
    auto& o = scene.CreateObject("follower");
    o.GetTransform().SetEulerAngles({0, 90, 0});
    auto& sync = o.AddComponent<SyncTransform>();
    scene.RunFrame();
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0.0f));  // no target yet
    sync.SetTarget(&target);
    scene.RunFrame();
    // Each step covers 55 x the frame time of what is left: 55/60 of 12 is 11, and 90 degrees
    // shrink to 7.5. The frame without a target must not turn the follower either, or less than
    // 7.5 would remain. At half time scale the share is 55/120, so x ends at 11 + 0.458.
    const float share = 55.0f / 60.0f;
    EXPECT_NEAR(o.GetTransform().Position().x, 12.0f * share, 1e-4f);
    EXPECT_NEAR(glm::angle(o.GetTransform().Rotation()), glm::radians(90.0f) * (1 - share), 1e-3f);
    scene.SetTimeScale(0.5f);
    scene.RunFrame();
    const float half = 55.0f / 120.0f;
    EXPECT_NEAR(o.GetTransform().Position().x, 12.0f * share + 12.0f * (1 - share) * half, 1e-4f);
}

}  // namespace
