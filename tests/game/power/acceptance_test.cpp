// Plugs dropped on sockets: which are accepted, and the power that follows along the chain.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/devices/phone_material.h"
#include "game/power/extension_plug_socket.h"
#include "tests/game/power/power_fixture.h"

namespace {

using power_test::PowerRoom;

// Checks when a socket accepts a plug and how power then travels to the devices behind it. Tests
// fill a PowerRoom with devices and sockets, call InitAll, let some frames pass and then act,
// either by a full drag, by PlugIn, or by feeding a contact list directly. Results are read from
// the plug, the socket and the device, which have to agree. The later tests link extensions, where
// a socket's charge depends on whether the extension's own plug has power.
TEST(Acceptance, APlugDraggedOntoAWallSocketGoesInAndPowersItsDevice) {
    PowerRoom room;
    auto [device, plug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    PlugSocket& socket = room.AddSocket<PlugSocket>({3, 0, 0});
    room.InitAll();
    room.Frames(5);

    room.DragTo(*plug, socket);
    // The links and the power are checked straight after the drag. The position gets 30 more
    // frames, because the plug may count as connected before it has settled on the seat.
    EXPECT_EQ(plug->ConnectingSocket(), &socket);
    EXPECT_EQ(socket.ConnectingPlug(), plug);
    EXPECT_TRUE(device->IsConnecting());
    room.Frames(30);
    EXPECT_LT(glm::distance(plug->GetTransform().Position(), socket.GetTransform().Position()), 0.01f);
}

TEST(Acceptance, APlugDroppedAwayFromEverySocketStaysFree) {
    PowerRoom room;
    auto [device, plug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    room.AddSocket<PlugSocket>({6, 0, 6});
    room.InitAll();
    room.Frames(5);
    // The release point is about 7.2 units across the floor from the socket at (6, 6): 6 along x
    // and 4 along z.
    room.Drag(*plug, {0, 1.5f, 2});
    room.Frames(60);
    EXPECT_EQ(plug->ConnectingSocket(), nullptr);
    EXPECT_FALSE(device->IsConnecting());
    // A free plug stays under physics, whereas a caught one turns kinematic, as the trigger tests
    // below check.
    EXPECT_FALSE(plug->Body()->IsKinematic());
}

// Reads the colour of the shared material on the plug body's "Look" child. That child and its
// renderer must exist, since neither is checked.
glm::vec4 ShownColor(const Plug& plug) {
    const engine::GameObject* look = plug.BodyObject().FindChild("Look");
    return look->GetComponent<engine::Renderer>()->SharedMaterial()->Color();
}

TEST(Contacts, APlugShowsItsDevicesColourAndRedOnlyWhileItTouchesAnotherPlug) {
    PowerRoom room;
    auto a = room.AddDevice({-6, 0, 0}, {0, 0, 0});
    auto b = room.AddDevice({6, 0, 0}, {8, 0, 0});
    room.InitAll();
    room.Frames(2);
    // The expected colour is looked up from the device's own colour value, so the test holds
    // whichever colour the room gives it.
    const glm::vec4 device = GetPhoneMaterial(a.device->color)->Color();
    EXPECT_EQ(ShownColor(*a.plug), device);

    // Placed 0.9 apart, the two plugs touch, and a single frame has to be enough for both to turn
    // red.
    b.plug->GetTransform().SetPosition(a.plug->GetTransform().Position() + glm::vec3(0.9f, 0, 0));
    room.Frames(1);
    EXPECT_EQ(ShownColor(*a.plug), Plug::kBlockedColor);
    EXPECT_EQ(ShownColor(*b.plug), Plug::kBlockedColor);
    EXPECT_TRUE(a.plug->CanConnect());  // only for the frame of the contact

    // Moves the second plug well away. Nothing resets the colour by hand, so the first plug must
    // recover by itself once the contacts stop.
    b.plug->GetTransform().SetPosition({8, power_parts::kPlugHalfHeight, 8});
    room.Frames(3);
    EXPECT_EQ(ShownColor(*a.plug), device);
}

// A plug falling through a trigger volume tagged "PlugSocket" above a seat.
struct TriggerCase {
    const char* name;
    bool socket;    // the trigger's parent carries a socket
    bool occupied;  // another plug is in it
    bool caught;    // the plug stops falling
};
class SocketTriggers : public ::testing::TestWithParam<TriggerCase> {};

// Drops a plug from beside and above the seat and reads two signs of a catch: the body turns
// kinematic, and the plug is still high up after thirty frames.
TEST_P(SocketTriggers, OnlyAFreeSocketCatchesAPlugThatEntersItsVolume) {
    PowerRoom room;
    auto falling = room.AddDevice({-8, 0, 0}, {-4, 0, 0});
    auto other = room.AddDevice({8, 0, 0}, {4, 0, 0});
    engine::GameObject* seat = nullptr;
    if (GetParam().socket) {
        seat = &room.AddSocket<PlugSocket>({0, 0, 4}).GetGameObject();
    } else {
        // Built from the same seat parts at seat height, so the missing socket is what sets this
        // case apart.
        seat = &room.scene.CreateObject("Stand");
        seat->GetTransform().SetPosition({0, power_parts::kSeatHeight, 4});
        power_parts::BuildSeatParts(*seat);  // a trigger with no socket on its parent
    }
    room.InitAll();
    // An occupied case needs a socket in the room, because front() is called on the list without a
    // check.
    if (GetParam().occupied) room.sockets.front()->PlugIn(other.plug);
    room.Frames(30);
    // Beside the seat's middle, so that it never lands on a plug already in the socket.
    falling.plug->GetTransform().SetPosition(seat->GetTransform().Position() + glm::vec3(1.5f, 2.2f, 0));
    room.Frames(30);
    EXPECT_EQ(falling.plug->Body()->IsKinematic(), GetParam().caught);
    // Over the bare stand the plug starts 2.2 above seat height, so it must sink more than 1.2 to
    // count as having fallen through.
    EXPECT_EQ(falling.plug->GetTransform().Position().y > power_parts::kSeatHeight + 1.0f, GetParam().caught);
}

// Three of the four combinations: a seat with no socket cannot be occupied. The names become part
// of the test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(Contacts, SocketTriggers,
                         ::testing::Values(TriggerCase{"FreeSocket", true, false, true}, TriggerCase{"OccupiedSocket", true, true, false},
                                           TriggerCase{"NoSocket", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, TheNearestListedSocketIsChosenTheLaterOnATieAndTheListLastsOneFrame) {
    PowerRoom room;
    auto a = room.AddDevice({-8, 0, 0}, {0, 0, 0});
    // Left and right are each 3 units from the plug's spot at x 0, which makes the tie; the third
    // socket is 9 away.
    PlugSocket& left = room.AddSocket<PlugSocket>({-3, 0, 0});
    PlugSocket& right = room.AddSocket<PlugSocket>({3, 0, 0});
    PlugSocket& far = room.AddSocket<PlugSocket>({0, 0, 9});
    room.InitAll();
    room.Frames(2);
    a.plug->GetTransform().SetPosition({0, power_parts::kSeatHeight, 0});
    // A contact reports the trigger child, not the socket, so the plug has to find the socket from
    // it.
    auto trigger = [](PlugSocket& s) -> engine::GameObject& { return *s.GetGameObject().FindChild("Trigger"); };
    EXPECT_EQ(a.plug->GetNearSocket(), nullptr);
    // No frame may run between these calls and the checks, because a frame empties the list. The
    // farthest socket goes first, to show that order alone does not decide.
    a.plug->OnHitSocket(trigger(far));
    a.plug->OnHitSocket(trigger(left));
    a.plug->OnHitSocket(trigger(right));
    a.plug->OnHitSocket(trigger(left));  // listed once
    EXPECT_EQ(a.plug->OverlapSocketList().size(), 3u);
    // Right wins the tie as the later entry. Hitting left again must not move it to the end of the
    // list, or left would win instead.
    EXPECT_EQ(a.plug->GetNearSocket(), &right);
    room.Frames(1);
    EXPECT_TRUE(a.plug->OverlapSocketList().empty());
}

}  // namespace

namespace {

using power_test::PowerRoom;

// Counts a plug's events from the moment of construction. The callbacks capture this object's
// address, so it must not be copied or moved while they are registered.
struct PlugLog {
    int connects = 0, disconnects = 0;
    explicit PlugLog(Plug& plug) {
        plug.OnConnected.Add([this] { ++connects; });
        plug.OnDisconnected.Add([this] { ++disconnects; });
    }
};

TEST(Acceptance, TwoFreePlugsOnOneSocketBlockEachOtherAndEmptyItsList) {
    PowerRoom room;
    auto a = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    auto b = room.AddDevice({6, 0, 0}, {3, 0, 0});
    PlugSocket& socket = room.AddSocket<PlugSocket>({0, 0, 4});
    room.InitAll();
    room.Frames(2);
    socket.AddOverlapPlug(*a.plug);
    socket.AddOverlapPlug(*b.plug);
    socket.AddOverlapPlug(*a.plug);  // listed once
    EXPECT_EQ(socket.OverlapPlugList().size(), 2u);
    // Asking also empties the list: the plugs are judged by the contacts gathered so far, and the
    // next question starts afresh.
    EXPECT_FALSE(socket.CanPlugIn(a.plug));
    EXPECT_TRUE(socket.OverlapPlugList().empty());

    // The same through real drags: b waits over the socket while a is dropped there.
    b.plug->Body()->SetKinematic(true);
    b.plug->GetTransform().SetPosition(socket.GetTransform().Position() + glm::vec3(0, 0.3f, 0));
    room.DragTo(*a.plug, socket);
    EXPECT_FALSE(a.plug->IsInSocket());
    EXPECT_FALSE(socket.IsConnecting());
}

// A plug in the left seat of a strip; a second plug dropped on the right seat.
struct FootprintCase {
    const char* name;
    float pitch;
    bool accepted;
};
class Footprint : public ::testing::TestWithParam<FootprintCase> {};

// The first plug is inserted directly and given time to settle; the second arrives by a real drag.
// The seats differ in nothing but their spacing, so that alone decides.
TEST_P(Footprint, APlugWhoseFootprintWouldOverlapAPlugInASocketIsRefused) {
    PowerRoom room;
    auto a = room.AddDevice({-8, 0, -4}, {-4, 0, -4});
    auto b = room.AddDevice({8, 0, -4}, {4, 0, -4});
    PlugSocket& left = room.AddSocket<PlugSocket>({0, 0, 4});
    PlugSocket& right = room.AddSocket<PlugSocket>({GetParam().pitch, 0, 4});
    room.InitAll();
    left.PlugIn(a.plug);
    room.Frames(30);
    room.DragTo(*b.plug, right);
    EXPECT_EQ(b.plug->IsInSocket(), GetParam().accepted);
    EXPECT_EQ(b.device->IsConnecting(), GetParam().accepted);
}

// Refusal at 1.1 and acceptance at 2.2 put the least workable spacing somewhere between the two.
INSTANTIATE_TEST_SUITE_P(Acceptance, Footprint,
                         ::testing::Values(FootprintCase{"Crowded", 1.1f, false}, FootprintCase{"Spaced", 2.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Acceptance, AMovingObjectOnTheSocketBlocksIt) {
    PowerRoom room;
    auto a = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    PlugSocket& socket = room.AddSocket<PlugSocket>({3, 0, 4});
    room.InitAll();
    engine::GameObject& pusher = room.scene.CreateObject("Pusher");
    // The tag is set before the drag, since it is what marks this box as a moving object.
    pusher.SetTag("MovementObj");
    // The box is 0.5 wide and centred 0.6 to the side, so it covers 0.35 to 0.85 from the socket's
    // middle. It blocks the socket without lying across its centre.
    pusher.GetTransform().SetPosition(socket.GetTransform().Position() + glm::vec3(0.6f, -0.5f, 0));
    pusher.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    room.Frames(2);
    room.DragTo(*a.plug, socket);
    EXPECT_FALSE(a.plug->IsInSocket());
}

// A wall socket, an extension whose own plug is free, and a device.
class Extension : public ::testing::Test {
protected:
    // Leaves the room unstarted: the extension has its plug but no cable yet, so each test must
    // call Finish before it plugs anything in.
    Extension() {
        device = room.AddDevice({-8, 0, -2}, {-5, 0, -2});
        wall = &room.AddSocket<PlugSocket>({6, 0, 6});
        extension = &room.AddSocket<ExtensionPlugSocket>({-2, 0, 6});
        engine::GameObject& ownObject = room.scene.CreateObject("ExtensionPlug");
        own = &power_parts::BuildPlug(ownObject);
        ownObject.GetTransform().SetPosition({1, power_parts::kPlugHalfHeight, 2});
        extension->plug = own;  // set before the extension wakes, as its template does
    }
    void Finish() {
        engine::GameObject& cable = room.scene.CreateObject("ExtensionCable", &extension->GetGameObject());
        auto& rope = cable.AddComponent<MyRope>();
        rope.SetFirst(&cable);
        // Longer than the 8 units between the extension at x -2 and the wall socket at x 6, so the
        // cable spans the distance.
        rope.SetLength(12.0f);
        extension->SetRope(&rope);
        // Comes after the rope is set, so the extension starts with both its plug and its cable.
        room.InitAll();
        room.Frames(2);
    }
    PowerRoom room;
    power_test::DeviceWithPlug device{};
    PlugSocket* wall = nullptr;
    ExtensionPlugSocket* extension = nullptr;
    Plug* own = nullptr;
};

TEST_F(Extension, APlugInAnUnpoweredExtensionGetsPowerWhenTheExtensionIsPluggedIn) {
    Finish();
    extension->PlugIn(device.plug);
    room.Frames(30);
    // Being seated and being powered are separate: an extension without power still accepts the
    // plug.
    EXPECT_TRUE(device.plug->IsInSocket());
    EXPECT_FALSE(device.device->IsConnecting());
    // No frame runs from here to the end, so charge and power must pass through the extension
    // inside PlugIn and UnPlug themselves.
    wall->PlugIn(own);
    EXPECT_TRUE(extension->IsCharged());
    EXPECT_TRUE(device.device->IsConnecting());
    wall->UnPlug();
    EXPECT_FALSE(extension->IsCharged());
    EXPECT_FALSE(device.device->IsConnecting());
}

TEST_F(Extension, ItsOwnPlugInItsOwnSocketNeverTellsItselfOfALoss) {
    Finish();
    // Attached before the plug goes in, so an event raised during the insertion would be counted.
    PlugLog log(*own);
    extension->PlugIn(own);
    EXPECT_EQ(log.connects, 0);  // no power in a loop
    extension->UnPlug();
    // Exactly one: a loss sent round the loop and back into the same plug would raise the event
    // again.
    EXPECT_EQ(log.disconnects, 1);
}

TEST(Chain, PullingTheFirstPlugOfAChainCutsPowerDownTheChain) {
    PowerRoom room;
    auto device = room.AddDevice({-8, 0, -6}, {-5, 0, -6});
    PlugSocket& wall = room.AddSocket<PlugSocket>({8, 0, 6});
    std::vector<ExtensionPlugSocket*> chain;
    std::vector<Plug*> owns;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& ownObject = room.scene.CreateObject("Own" + std::to_string(i));
        Plug& own = power_parts::BuildPlug(ownObject);
        ownObject.GetTransform().SetPosition({-4.0f + 4.0f * i, power_parts::kPlugHalfHeight, -2});
        engine::GameObject& object = room.scene.CreateObject("Extension" + std::to_string(i));
        object.GetTransform().SetPosition({-3.0f + 5.0f * i, 0, 6});
        auto& ext = power_parts::AddSeat<ExtensionPlugSocket>(object, {0, power_parts::kSeatHeight, 0});
        // Has to be set before InitAll, as in the extension fixture above.
        ext.plug = &own;
        chain.push_back(&ext);
        owns.push_back(&own);
    }
    room.InitAll();
    room.Frames(2);
    // wall <- own0 (extension 0) <- own1 (extension 1) <- device
    chain[1]->PlugIn(device.plug);
    // The chain is joined from the device's end upwards while nothing has power. The wall
    // connection therefore comes last and has to charge both extensions in turn before the device
    // gets power.
    chain[0]->PlugIn(owns[1]);
    EXPECT_FALSE(device.device->IsConnecting());
    wall.PlugIn(owns[0]);
    EXPECT_TRUE(device.device->IsConnecting());
    // Gives the first plug time to settle in the wall before it is dragged out.
    room.Frames(40);

    // The player grabs the chain's first plug: everything below loses power.
    room.Drag(*owns[0], {0, 1.5f, -4});
    EXPECT_FALSE(chain[0]->IsCharged());
    EXPECT_FALSE(chain[1]->IsCharged());
    EXPECT_FALSE(device.device->IsConnecting());
    // The loss passes through two extensions, yet the device must hear of it once.
    EXPECT_EQ(device.device->disconnects, 1);
}

}  // namespace
