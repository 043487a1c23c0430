// Building a stage: its lists in build order (every socket component counts), the default plugs
// connected before the devices' Init, the clear rule, and rebuilds that start clean.
#include <gtest/gtest.h>

#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/stage_model/stage_coin.h"
#include "game/stage_model/stage_object.h"
#include "stage_fixture.h"

namespace {

// Two probe devices, a three-socket strip and an outlet; the second device starts in the outlet,
// the fourth socket of the stage.
std::shared_ptr<StageData> StripAndOutlet() {
    // The helper returns new data on each call, so a test may change its copy (clear plugData,
    // push a device) without touching another test's stage.
    auto data = std::make_shared<StageData>();
    data->id = "strip_and_outlet";
    // Each plug starts free at its own position. The list order matters: a device's place here is
    // also the place of its plug in PlugList and the number plugData uses for it.
    data->objectData = {Device("ProbeDevice", {-3, 0, -3}, {-1, 0.5, -3}), Device("ProbeDevice", {3, 0, -3}, {1, 0.5, -3})};
    data->socketData = {Socket("PowerStrip3", {0, 0, 4}), Socket("WallOutlet", {4, 0, 5})};
    // The pair is plug index, then socket index. The strip fills places 0 to 2, so the outlet is 3
    // although it is entry 1 of socketData. Counting entries instead of socket components would
    // make this index point past the end.
    data->plugData = {{1, 3}};
    return data;
}

using StageBuild = StageScene;

// The order checked here is what gives SocketIndex its meaning. If the strip's sockets came in
// another order, stage files would connect their default plugs to other sockets without any error.
TEST_F(StageBuild, SocketsAreListedPerSocketComponentInBuildOrder) {
    StageInstance& stage = Build(StripAndOutlet());
    ASSERT_EQ(stage.sockets().size(), 4u);
    // The strip's sockets are children of one object, so a shared parent tells them from the
    // outlet's socket. Socket 0 supplies the parent and is compared with itself in the loop; 1 and
    // 2 carry the check.
    engine::GameObject& strip = *stage.sockets()[0]->GetGameObject().Parent();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stage.sockets()[i]->GetGameObject().Parent(), &strip) << i;
    EXPECT_EQ(stage.sockets()[0]->GetGameObject().Name(), "Socket0");
    EXPECT_EQ(stage.sockets()[2]->GetGameObject().Name(), "Socket2");
    EXPECT_NE(stage.sockets()[3]->GetGameObject().Parent(), &strip);

    // SocketIndex 3 is the outlet: the second plug sits in it.
    ASSERT_EQ(stage.PlugList().size(), 2u);
    // The link is held at both ends, plug to socket and socket to plug, and the two must agree.
    // Plug 0 has no plugData entry and so stays free.
    EXPECT_EQ(stage.PlugList()[1]->ConnectingSocket(), stage.sockets()[3].Get());
    EXPECT_EQ(stage.sockets()[3]->ConnectingPlug(), stage.PlugList()[1].Get());
    EXPECT_EQ(stage.PlugList()[0]->ConnectingSocket(), nullptr);
}

// A device may look at its power inside Init, so the builder has to link default plugs first. The
// probe records both sides of that order: connections heard while it was not yet initialised, and
// its state when Init ran.
TEST_F(StageBuild, ADefaultPlugIsConnectedBeforeTheDevicesInitialise) {
    StageInstance& stage = Build(StripAndOutlet());
    auto* free = dynamic_cast<ProbeDevice*>(stage.objects()[0].Get());
    auto* plugged = dynamic_cast<ProbeDevice*>(stage.objects()[1].Get());
    ASSERT_TRUE(free && plugged);
    // OnConnected adds to this count while IsInitialized() is still false, so 1 means the
    // connection was reported once and before Init. A 0 would mean the plug was linked too late.
    EXPECT_EQ(plugged->connectionsBeforeInit, 1);
    EXPECT_TRUE(plugged->connectedAtInit);
    EXPECT_EQ(plugged->initCalls, 1);
    EXPECT_FALSE(free->connectedAtInit);
    EXPECT_EQ(free->initCalls, 1);
    // Each device heard of its own plug, placed and coloured from its entry.
    EXPECT_EQ(free->GetPlug(), stage.PlugList()[0].Get());
    EXPECT_EQ(stage.PlugList()[0]->GetNoBatteryObject(), free);
    EXPECT_EQ(free->GetGameObject().GetTransform().LocalPosition(), glm::vec3(-3, 0, -3));
    // One of the two devices has power, which is not enough.
    EXPECT_FALSE(stage.IsClear());
}

TEST_F(StageBuild, DevicesWithPlugsComeFirstThenHookUpDevicesAndOtherObjectsKeepTheirPlaces) {
    auto data = StripAndOutlet();
    // Without this the second device would start in the outlet; the test is about list places and
    // needs no connection.
    data->plugData.clear();
    HookUpObjectData hookUp;
    hookUp.NoBatteryObject = "ProbeDevice";
    hookUp.ObjectPos = {0, 0, 0};
    hookUp.HookUpObject = "Wall";  // no hook-up point: the device stands without one
    hookUp.RopeLength = 4;
    data->hookUpObjectData = {hookUp};
    OtherObjectData wall;
    wall.Obj = "Wall";
    wall.Pos = {0, 0, 7};
    wall.params.Set("size", glm::vec3(6, 2, 0.5f));
    // The same entry is given twice on purpose: equal entries must still make two objects in two
    // places.
    data->otherObjectData = {wall, wall};
    StageInstance& stage = Build(data);
    // Two entries of objectData take places 0 and 1, and the one hook-up device follows at 2.
    ASSERT_EQ(stage.objects().size(), 3u);
    EXPECT_TRUE(stage.objects()[2]);
    EXPECT_EQ(stage.objects()[2]->GetHookUpObject(), nullptr);
    // The missing hook-up point is reported in the log and does not stop the build. SetUp cleared
    // the capture, so the text comes from this test.
    EXPECT_TRUE(engine::Log::Contains("makes no hook-up point"));
    ASSERT_EQ(stage.OtherObjects().size(), 2u);
    EXPECT_TRUE(stage.OtherObjects()[0] && stage.OtherObjects()[1]);
    EXPECT_EQ(stage.OtherObjects()[1]->GetTransform().LocalPosition(), glm::vec3(0, 0, 7));
}

// The second device has power from the outlet at the start, so plugging in the first completes the
// stage. The last step shows that clear follows the present state and is not latched: pulling the
// plug takes it back.
TEST_F(StageBuild, TheStageIsClearWhenEveryDeviceIsPowered) {
    StageInstance& stage = Build(StripAndOutlet());
    EXPECT_FALSE(stage.IsClear());
    stage.sockets()[0]->PlugIn(stage.PlugList()[0].Get());
    EXPECT_TRUE(stage.IsClear());
    stage.sockets()[0]->UnPlug();
    EXPECT_FALSE(stage.IsClear());
}

// The coin has to be both a StageObject, as the objects of a stage are, and an IStageCoin, through
// which the stage asks whether it was taken.
class TestCoin final : public StageObject, public IStageCoin {
public:
    bool IsGet() const override { return taken; }
    void GetCoin() override { taken = true; }
    bool taken = false;
};

TEST_F(StageBuild, ACoinStageIsClearOnceEveryCoinIsTakenAndAtOnceWithoutCoins) {
    auto none = std::make_shared<StageData>();
    none->id = "no_coins";
    none->IsCoinStage = true;
    // With no coins there is nothing left to take, so the stage is clear at once; the rule must
    // not wait for a first coin.
    EXPECT_TRUE(Build(none).IsClear());

    // The template goes into the scene alone, because the fixture's catalog is const by now. It
    // has to be there before Build, which makes objects from the scene's templates.
    scene->Templates().Register("TestCoin", [](engine::GameObject& root) { root.AddComponent<TestCoin>(); });
    // Copying the empty stage carries IsCoinStage over; the id stays "no_coins" too.
    auto coins = std::make_shared<StageData>(*none);
    coins->objectData = {Device("ProbeDevice", {0, 0, 0}, {1, 0.5, 0})};  // devices do not count on a coin stage
    coins->otherObjectData = {OtherObjectData{"TestCoin", {1, 0, 0}, {}, {}}, OtherObjectData{"TestCoin", {2, 0, 0}, {}, {}}};
    // A parent of its own keeps this build apart from the one under Root(), which a second build
    // there would replace.
    engine::GameObject& other = scene->CreateObject("OtherRoot");
    StageInstance& stage = Build(coins, &other);
    ASSERT_EQ(stage.coins().size(), 2u);
    EXPECT_FALSE(stage.IsClear());
    // The cast holds because both entries of otherObjectData are TestCoin; another kind of object
    // in that list would make it undefined.
    for (const auto& c : stage.OtherObjects()) static_cast<TestCoin*>(c.Get())->taken = true;
    EXPECT_TRUE(stage.IsClear());
}

TEST_F(StageBuild, ARebuildStartsWithFreshListsAndTheOldObjectsGoAtTheEndOfTheFrame) {
    auto data = StripAndOutlet();
    AddCamera();
    StageInstance& first = Build(data);
    Frames(1);
    // Handles turn false once their object is destroyed, while the reference `first` would dangle
    // after the next frame. The later checks therefore go through handles.
    engine::Handle<StageInstance> firstHandle(first);
    engine::Handle<Plug> oldPlug(first.PlugList()[0].Get());
    // This is the measure for the end of the test: the same number of children after the rebuild
    // means nothing of the first build was left under the root.
    const std::size_t childrenOfOneBuild = Root().ChildCount();

    StageInstance& second = Build(data);
    EXPECT_NE(&second, &first);
    // Until the end of the frame both builds stand; the new one's lists are its own.
    EXPECT_TRUE(firstHandle);
    EXPECT_EQ(second.PlugList().size(), 2u);
    EXPECT_EQ(second.sockets().size(), 4u);
    EXPECT_EQ(second.objects().size(), 2u);
    EXPECT_NE(second.PlugList()[0].Get(), oldPlug.Get());
    EXPECT_FALSE(second.isGameOver());
    EXPECT_EQ(second.gameOverTime(), 0.0);
    Frames(1);
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(oldPlug);
    EXPECT_EQ(Root().ChildCount(), childrenOfOneBuild);
    // The shared data never took any of it.
    EXPECT_EQ(data->plugData.size(), 1u);
}

// The middle build is replaced before any frame has ended, so two old stages wait for removal at
// once. Both must go, and the newest must not be taken with them.
TEST_F(StageBuild, TwoBuildsInOneFrameLeaveOnlyTheLast) {
    auto data = StripAndOutlet();
    Build(data);
    Frames(1);
    const std::size_t childrenOfOneBuild = Root().ChildCount();
    Build(data);
    StageInstance& last = Build(data);
    engine::Handle<StageInstance> lastHandle(last);
    Frames(1);
    EXPECT_TRUE(lastHandle);
    EXPECT_EQ(Root().ChildCount(), childrenOfOneBuild);
}

TEST_F(StageBuild, OnStageCratedRunsOnceTheStageIsLinked) {
    int calls = 0, socketsInUse = 0, devicesReady = 0;
    StageBuildHooks hooks;
    // The hooks hold a plain pointer; the fixture's shared catalog outlives the call. Build()
    // makes hooks of its own, so this test calls StageInstance::Init directly to pass the
    // callback.
    hooks.catalog = catalog.get();
    hooks.OnStageCrated = [&] {
        ++calls;
        // The sums show what was finished when the callback ran: 1 socket in use is the default
        // plug in the outlet, and 2 Init calls are one for each device.
        for (PlugSocket* s : scene->FindObjectsOfType<PlugSocket>()) socketsInUse += s->IsConnecting() ? 1 : 0;
        for (ProbeDevice* d : scene->FindObjectsOfType<ProbeDevice>()) devicesReady += d->initCalls;
    };
    StageInstance::Init(StripAndOutlet(), Root(), hooks);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(socketsInUse, 1);
    EXPECT_EQ(devicesReady, 2);
}

TEST_F(StageBuild, BrokenDataMadeInCodeIsLoggedAndLeftOutNeverACrash) {
    auto data = StripAndOutlet();
    data->objectData.push_back(Device("NoSuchDevice", {0, 0, 0}, {1, 0.5, 0}));
    // Socket 9 is past the four the stage has, and device 2 is the one whose template is unknown.
    // Both entries are skipped with a log line.
    data->plugData = {{0, 9}, {2, 0}};
    StageInstance& stage = Build(data);
    // The failed device keeps an empty place in the list, so the indices of the others do not
    // shift.
    EXPECT_EQ(stage.objects().size(), 3u);
    EXPECT_FALSE(stage.objects()[2]);
    EXPECT_TRUE(engine::Log::Contains("names the template \"NoSuchDevice\", which this scene lacks"));
    EXPECT_TRUE(engine::Log::Contains("plugData[0] names socket 9"));
    EXPECT_TRUE(engine::Log::Contains("plugData[1] names device 2"));
    EXPECT_EQ(stage.PlugList()[0]->ConnectingSocket(), nullptr);
    // A device that is missing never counts as powered.
    stage.sockets()[0]->PlugIn(stage.PlugList()[0].Get());
    stage.sockets()[1]->PlugIn(stage.PlugList()[1].Get());
    EXPECT_FALSE(stage.IsClear());
}

}  // namespace
