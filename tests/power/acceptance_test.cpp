// Plugs dropped on sockets: which are accepted, and the power that follows along the chain.
#include <gtest/gtest.h>

#include "game/power/extension_plug_socket.h"
#include "tests/power/power_fixture.h"

namespace {

using power_test::PowerRoom;

// Checks the logical link straight after the drop and the plug's position only 30 frames later,
// since the plug may still be travelling to the socket.
TEST(Acceptance, APlugDraggedOntoAWallSocketGoesInAndPowersItsDevice) {
    PowerRoom room;
    auto [device, plug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    PlugSocket& socket = room.AddSocket<PlugSocket>({3, 0, 0});
    room.InitAll();
    room.Frames(5);

    room.DragTo(*plug, socket);
    // The link is kept on both ends, so plug and socket must each name the other.
    EXPECT_EQ(plug->ConnectingSocket(), &socket);
    EXPECT_EQ(socket.ConnectingPlug(), plug);
    EXPECT_TRUE(device->IsConnecting());
    room.Frames(30);
    EXPECT_LT(glm::distance(plug->GetTransform().Position(), socket.GetTransform().Position()), 0.01f);
}

// A socket does exist in the room, so staying free is a matter of where the plug is dropped.
TEST(Acceptance, APlugDroppedAwayFromEverySocketStaysFree) {
    PowerRoom room;
    auto [device, plug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    room.AddSocket<PlugSocket>({6, 0, 6});
    room.InitAll();
    room.Frames(5);
    room.Drag(*plug, {0, 1.5f, 2});
    room.Frames(60);
    EXPECT_EQ(plug->ConnectingSocket(), nullptr);
    EXPECT_FALSE(device->IsConnecting());
    // A non-kinematic body is still moved by the physics rather than held in place.
    EXPECT_FALSE(plug->Body()->IsKinematic());
}

}  // namespace
