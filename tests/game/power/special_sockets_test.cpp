// The hand-crank generator and the mouse-guarded socket.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/primitive_colliders.h"
#include "game/power/hand_generator.h"
#include "game/power/socket_by_mouse.h"
#include "tests/game/power/power_fixture.h"
#include "tests/support/game_run.h"

namespace {

using power_test::PowerRoom;

// Plays two special sockets in the shared room, through real touches where the touch matters and
// through direct PlugIn and UnPlug calls where only the socket's own state does. The generator
// gives power once a finger has been held on its handle with a plug in place; the mouse socket
// refuses power unless a wall stands between it and the mouse. Both fixtures build the room first
// and keep plain pointers into its scene. The final tests run the whole game instead and read the
// state it reports after a number of frames.
class CrankedGenerator : public ::testing::Test {
protected:
    // The handle hangs beside the seat under the socket's own object, but is placed in world
    // coordinates. It needs its layer and a collider for a touch to find it, and it is assigned
    // before InitAll so that the generator has it when the links are built.
    CrankedGenerator() {
        device = room.AddDevice({-8, 0, -4}, {-4, 0, -4});
        generator = &room.AddSocket<HandGenerator>({2, 0, 4});
        engine::GameObject& handle = room.scene.CreateObject("Handle", generator->GetGameObject().Parent());
        handle.GetTransform().SetPosition({5, 1, 4});
        handle.SetLayer(game_layers::kHandGenerator);
        handle.AddComponent<engine::BoxCollider>().SetSize({1.6f, 2, 1.6f});
        generator->handle = &handle;
        room.InitAll();
        room.Frames(2);
    }
    // Holds a finger on the handle for `frames` frames.
    void Crank(int frames) {
        // The press is aimed by projecting the handle through the room's camera, so the handle has
        // to stay in view. The extra frame after the release lets the input system pass it on.
        room.input->PressDown(room.Screen(generator->handle->GetTransform().Position()));
        room.Frames(frames);
        room.input->Release();
        room.Frames(1);
    }
    PowerRoom room;
    power_test::DeviceWithPlug device{};
    HandGenerator* generator = nullptr;
};

TEST_F(CrankedGenerator, APlugInItHasNoPowerUntilCrankedAndPullingItOutStillDisconnects) {
    generator->PlugIn(device.plug);
    room.Frames(30);
    EXPECT_FALSE(device.device->IsConnecting());
    generator->UnPlug();
    // The disconnect is counted although the device never had power: pulling the plug reports it
    // regardless of charge.
    EXPECT_EQ(device.device->disconnects, 1);
}

TEST_F(CrankedGenerator, CrankingWithoutAPlugChargesNothingAndAPlugPutInMeanwhileChargesNextFrame) {
    room.input->PressDown(room.Screen(generator->handle->GetTransform().Position()));
    room.Frames(20);
    EXPECT_FALSE(generator->IsCharged());
    // Charge time builds up past the threshold while the generator still counts as uncharged,
    // because there is no plug to charge for.
    EXPECT_GT(generator->ChargePower(), HandGenerator::kChargeSeconds);
    generator->PlugIn(device.plug);
    // PlugIn itself does not connect, even with enough charge time gathered; the next frame does
    // it, with the finger still down.
    EXPECT_FALSE(device.device->IsConnecting());
    room.Frames(1);
    EXPECT_TRUE(generator->IsCharged());
    EXPECT_TRUE(device.device->IsConnecting());
    room.input->Release();
    room.Frames(1);
}

TEST_F(CrankedGenerator, ACrankedGeneratorPowersAPlugPutInAgainLater) {
    generator->PlugIn(device.plug);
    // Twelve frames are 0.2 s of cranking, enough to charge with the plug already in.
    Crank(12);
    ASSERT_TRUE(device.device->IsConnecting());
    room.Drag(*device.plug, {-3, 1.5f, -6});
    EXPECT_FALSE(device.device->IsConnecting());
    room.Frames(20);
    // No new crank comes before this drag, so the power afterwards shows that the charge outlasts
    // the plug's absence.
    room.DragTo(*device.plug, *generator);
    EXPECT_TRUE(device.plug->IsInSocket());
    EXPECT_TRUE(device.device->IsConnecting());
}

TEST_F(CrankedGenerator, PullingThePlugOutMidCrankSendsTheSparksOnTheWayBackToThePool) {
    // The template has to be registered under the same name that the pool is given as its
    // original.
    room.scene.Templates().Register("Spark", [](engine::GameObject& root) { root.AddComponent<EnergyEffect>(); });
    auto& pool = room.scene.CreateObject("Sparks").AddComponent<QuillonUtilities::ObjectPool<EnergyEffect>>();
    pool.SetOriginal("Spark");
    generator->pool = &pool;
    room.input->PressDown(room.Screen(generator->handle->GetTransform().Position()));
    room.Frames(2);  // no plug: the crank turns and the first spark runs
    ASSERT_EQ(pool.ActiveInstanceList().size(), 1u);
    generator->PlugIn(device.plug);
    room.Frames(1);
    generator->UnPlug();
    // Checked without running a frame: UnPlug itself hands the running spark back, and the idle
    // count of one shows it was returned to the pool rather than lost.
    EXPECT_TRUE(pool.ActiveInstanceList().empty());
    EXPECT_EQ(pool.IdleCount(), 1u);
    room.input->Release();
    room.Frames(1);
}

TEST_F(CrankedGenerator, SparksRunEveryHalfSecondForAsLongAsTheFingerStaysOnItChargedOrNot) {
    room.scene.Templates().Register("Spark", [](engine::GameObject& root) { root.AddComponent<EnergyEffect>(); });
    auto& pool = room.scene.CreateObject("Sparks").AddComponent<QuillonUtilities::ObjectPool<EnergyEffect>>();
    pool.SetOriginal("Spark");
    generator->pool = &pool;
    generator->PlugIn(device.plug);
    room.Frames(30);
    room.input->PressDown(room.Screen(generator->handle->GetTransform().Position()));
    room.Frames(96);  // 1.6 s: charged long ago, and the sparks of 1.0 s and 1.5 s are on their way
    ASSERT_TRUE(generator->IsCharged());
    EXPECT_FALSE(pool.ActiveInstanceList().empty());
    room.input->Release();
    // Seventy frames are about 1.17 s, long enough for the sparks already under way to finish; an
    // empty list then also shows that none started after the release.
    room.Frames(70);
    EXPECT_TRUE(pool.ActiveInstanceList().empty());
}

TEST_F(CrankedGenerator, ATouchThatStartsOffTheGeneratorDoesNotCrankIt) {
    generator->PlugIn(device.plug);
    const glm::vec2 off = room.Screen({-6, 0, 8});
    room.input->PressDown(off);
    room.Frames(2);
    room.input->MoveTo(room.Screen(generator->handle->GetTransform().Position()));
    // Thirty frames on the handle would be more than enough to charge, as twelve are in the test
    // above, so it is the place where the touch began that decides.
    room.Frames(30);
    room.input->Release();
    room.Frames(1);
    EXPECT_FALSE(generator->IsCharged());
}

class MouseTrap : public ::testing::Test {
protected:
    // InitAll is left to each test, so that a wall can be put up before the links are built. The
    // socket stands at x = 2 and the mouse at x = 8 on the same z, which decides whether a wall
    // lies between them.
    MouseTrap() {
        device = room.AddDevice({-8, 0, -4}, {-4, 0, -4});
        socket = &room.AddSocket<SocketByMouse>({2, 0, 4});
        engine::GameObject& mouse = room.scene.CreateObject("Mouse");
        mouse.GetTransform().SetPosition({8, 0.3f, 4});
        auto& anim = mouse.AddComponent<engine::Animator>();
        for (const char* s : {"Idle", "Walk", "Idle Reaction"}) anim.AddState({s, 1.0f, true, {}});
        socket->mouseTransform = &mouse;
        socket->anim = &anim;
    }
    PowerRoom room;
    power_test::DeviceWithPlug device{};
    SocketByMouse* socket = nullptr;
};

TEST_F(MouseTrap, WithNothingBetweenThePlugSlidesInWithoutPowerAndTheMouseGoesForTheCable) {
    room.InitAll();
    room.Frames(2);
    room.DragTo(*device.plug, *socket);
    EXPECT_TRUE(socket->IsTrapped());
    EXPECT_FALSE(socket->IsConnecting());
    // The trapped socket holds the plug visually, yet neither side counts it as plugged in, so
    // code that asks IsInSocket must not expect true here.
    EXPECT_FALSE(device.plug->IsInSocket());
    EXPECT_FALSE(device.device->IsConnecting());
    EXPECT_EQ(socket->anim->CurrentState(), "Walk");
    const glm::vec3 from = socket->mouseTransform->GetTransform().Position();
    room.Frames(50);
    const glm::vec3 to = socket->mouseTransform->GetTransform().Position();
    EXPECT_NEAR(glm::distance(to, socket->RopePos()), SocketByMouse::kStopShortOfCable, 0.05f);
    // The distance check alone would also pass for a mouse that had stood there from the start;
    // this one shows that it came nearer.
    EXPECT_LT(glm::distance(to, socket->RopePos()), glm::distance(from, socket->RopePos()));
    EXPECT_EQ(socket->anim->CurrentState(), "Idle Reaction");
}

TEST_F(MouseTrap, AWallBehindTheSocketDoesNotDisarmIt) {
    engine::GameObject& wall = room.scene.CreateObject("BackWall");
    wall.SetTag("Wall");
    wall.SetLayer(game_layers::kWall);
    wall.GetTransform().SetPosition({-2, 1, 4});  // beyond the socket, seen from the mouse
    wall.AddComponent<engine::BoxCollider>().SetSize({0.5f, 3, 4});
    room.InitAll();
    room.Frames(2);
    room.DragTo(*device.plug, *socket);
    EXPECT_TRUE(socket->IsTrapped());
    EXPECT_FALSE(device.device->IsConnecting());
}

TEST_F(MouseTrap, AWallBetweenMouseAndSocketMakesItAPlainSocket) {
    engine::GameObject& wall = room.scene.CreateObject("Wall");
    wall.SetTag("Wall");
    wall.SetLayer(game_layers::kWall);
    // Halfway between the socket at x = 2 and the mouse at x = 8, and wide enough in z to cover
    // the line between them.
    wall.GetTransform().SetPosition({5, 1, 4});
    wall.AddComponent<engine::BoxCollider>().SetSize({0.5f, 3, 4});
    room.InitAll();
    room.Frames(2);
    room.DragTo(*device.plug, *socket);
    EXPECT_FALSE(socket->IsTrapped());
    EXPECT_TRUE(device.plug->IsInSocket());
    EXPECT_TRUE(device.device->IsConnecting());
}

// The shipped stage with a mouse outlet (socket:0) beside a plain one, played by the headless
// runner: the game is lost once the mouse has bitten the cable, not before.
class MouseTrapRun : public wattway_test::GameRunTest {
protected:
    static constexpr int kMouseOutletLevel = 19;

    std::string StateAfter(const std::string& socket, int frames) {
        // The socket name is spliced into the script inside its quotes, so it must be a plain
        // reference such as socket:0. The tap comes first, then the drag.
        const nlohmann::json state =
            Play(kMouseOutletLevel, R"([{"frame": 60, "tap": [540, 960]}, {"drag": "plug:0", "to": ")" + socket + R"(", "frames": 40}])", frames);
        // A run without readable state gives an empty string, so the equality checks fail with a
        // message instead of the lookup going wrong.
        return state.is_discarded() ? "" : state["game"]["state"].get<std::string>();
    }
};

TEST_F(MouseTrapRun, TheGameIsLostWhenTheMouseHasBittenTheCableTwice) {
    // The plug goes in near frame 105; walking, waiting and the two bites take 3.45 s (207 frames).
    EXPECT_EQ(StateAfter("socket:0", 290), "InGame");
    // 105 + 207 is frame 312, so 290 lies before the loss and 340 after it, with some twenty
    // frames to spare on either side.
    EXPECT_EQ(StateAfter("socket:0", 340), "GameOver");
    // The same drag to the plain outlet, for the same length, shows that the loss comes from the
    // mouse and not from running out of time.
    EXPECT_NE(StateAfter("socket:1", 340), "GameOver");
}

}  // namespace
