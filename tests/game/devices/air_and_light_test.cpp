// The dryer's wet socket, the solar panel's hold-off and the laser's beam through mirrors.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/euler.h"
#include "engine/physics/primitive_colliders.h"
#include "game/devices/dryer.h"
#include "game/devices/laser.h"
#include "game/devices/solar_panel.h"
#include "game/power/plug_socket.h"
#include "game/power/power_parts.h"
#include "game/stage_model/stage_coin.h"
#include "game/stage_model/stage_object.h"
#include "tests/game/devices/device_fixture.h"

namespace {

using device_test::DeviceStage;

// Counts what a plug is told.
struct PlugLog {
    int connects = 0, disconnects = 0;
    explicit PlugLog(Plug& plug) {
        plug.OnConnected.Add([this] { ++connects; });
        plug.OnDisconnected.Add([this] { ++disconnects; });
    }
};

class DryerStage : public ::testing::Test {
protected:
    DryerStage() {
        dryer = &stage.Add<Dryer>();
        dryerPlug = stage.plug;
        engine::GameObject& strip = stage.scene.CreateObject("Strip", stage.root);
        wet = &power_parts::AddSeat<PlugSocket>(strip, {0, 1.2f, 0});
        dry = &power_parts::AddSeat<PlugSocket>(strip, {3, 1.2f, 0});
        other = &stage.scene.CreateObject("OtherPlug", stage.root).AddComponent<Plug>();
        dryer->Init();
        stage.Frames(1);
    }
    DeviceStage stage;
    Dryer* dryer = nullptr;
    Plug* dryerPlug = nullptr;
    Plug* other = nullptr;
    PlugSocket* wet = nullptr;
    PlugSocket* dry = nullptr;
};

TEST_F(DryerStage, TakesTheStagesFirstSocket) { EXPECT_EQ(dryer->Socket(), wet); }

TEST_F(DryerStage, APlugInTheWetSocketIsThrownOutHalfASecondLater) {
    PlugLog log(*other);
    wet->PlugIn(other);
    EXPECT_EQ(log.connects, 1);
    stage.Seconds(0.45);
    EXPECT_EQ(log.disconnects, 0);
    stage.Seconds(0.1);
    EXPECT_EQ(log.disconnects, 1);
    EXPECT_FALSE(other->Body() && other->Body()->IsKinematic());
}

TEST_F(DryerStage, UnpluggingTheDryerInTimeDefusesTheSocket) {
    dry->PlugIn(dryerPlug);  // the dryer runs, but not yet for 0.1 s
    wet->PlugIn(other);
    PlugLog log(*other);
    stage.Frames(2);
    dry->UnPlug();
    stage.Seconds(1.0);
    EXPECT_EQ(log.disconnects, 0);
    EXPECT_FALSE(dryer->IsEnd());
}

TEST_F(DryerStage, OnceTheSmokeIsGoneTheSocketIsSafe) {
    dry->PlugIn(dryerPlug);
    stage.Seconds(0.2);
    EXPECT_TRUE(dryer->IsEnd());
    EXPECT_TRUE(dryer->IsConnecting());
    PlugLog log(*other);
    wet->PlugIn(other);
    stage.Seconds(1.0);
    EXPECT_EQ(log.disconnects, 0);
    dry->UnPlug();
    EXPECT_FALSE(dryer->IsConnecting());
}

TEST(Dryer, OnAStageWithoutSocketsIsLoggedAndHarmless) {
    DeviceStage stage;
    auto& dryer = stage.Add<Dryer>();
    dryer.Init();
    EXPECT_TRUE(engine::Log::Contains("the stage has no socket"));
    stage.Connect();
    stage.Seconds(0.5);
    EXPECT_TRUE(dryer.IsConnecting());
}

class PanelStage : public ::testing::Test {
protected:
    PanelStage() {
        engine::GameObject& object = stage.scene.CreateObject("Device", stage.root);
        device = &object.AddComponent<NoBatteryObject>();
        panel = &stage.scene.CreateObject("Panel", stage.root).AddComponent<SolarPanel>();
        device->SetHookUpObject(panel);
        device->Init();
    }
    DeviceStage stage;
    NoBatteryObject* device = nullptr;
    SolarPanel* panel = nullptr;
};

TEST_F(PanelStage, PowerLastsUntilTheEleventhFrameWithoutLight) {
    panel->OnConnectPath();
    EXPECT_TRUE(device->IsConnecting());
    EXPECT_TRUE(engine::Log::Contains("on connecting path"));
    stage.Frames(10);
    EXPECT_TRUE(device->IsConnecting());
    stage.Frames(1);
    EXPECT_FALSE(device->IsConnecting());
    EXPECT_TRUE(engine::Log::Contains("on disconnect path"));
}

TEST_F(PanelStage, LightEverySecondFrameNeverLetsGo) {
    for (int i = 0; i < 60; ++i) {
        if (i % 2 == 0) panel->OnConnectPath();
        stage.Frames(1);
        ASSERT_TRUE(device->IsConnecting()) << "frame " << i;
    }
}

// A laser at the origin facing +Z, a mirror that turns the beam to +X, and a solar panel there.
class LaserStage : public ::testing::Test {
protected:
    LaserStage() {
        laser = &stage.Add<Laser>([](engine::GameObject& o) {
            o.GetScene().CreateObject("Nozzle", &o);
            o.GetScene().CreateObject("Beam", &o).AddComponent<CustomLine>();
        });
        laser->mask = stage.scene.Layers().Mask({"Default"});
        laser->Init();

        engine::GameObject& mirror = stage.scene.CreateObject("Mirror", stage.root);
        mirror.SetTag("Miror");
        mirror.GetTransform().SetPosition({0, 0, 10});
        mirror.GetTransform().SetRotation(engine::QuatFromEuler({0, 45, 0}));
        mirror.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.2f});

        panelObject = &stage.scene.CreateObject("Panel", stage.root);
        panelObject->SetTag("SolarPanel");
        panelObject->GetTransform().SetPosition({-10, 0, 10});
        panelObject->AddComponent<engine::BoxCollider>().SetSize({0.5f, 3, 3});

        engine::GameObject& bound = stage.scene.CreateObject("Bound", stage.root);
        boundDevice = &bound.AddComponent<NoBatteryObject>();
    }
    void AddPanel() {
        panel = &panelObject->AddComponent<SolarPanel>();
        boundDevice->SetHookUpObject(panel);
    }
    DeviceStage stage;
    Laser* laser = nullptr;
    engine::GameObject* panelObject = nullptr;
    SolarPanel* panel = nullptr;
    NoBatteryObject* boundDevice = nullptr;
};

TEST_F(LaserStage, TheBeamGrowsAUnitAFrameAndPowersThePanelThroughTheMirror) {
    AddPanel();
    stage.Frames(1);
    stage.Connect();
    EXPECT_TRUE(laser->IsConnecting());
    stage.Frames(8);
    EXPECT_FALSE(boundDevice->IsConnecting());  // the beam has not reached the mirror yet
    stage.Frames(30);
    EXPECT_TRUE(boundDevice->IsConnecting());
    const CustomLine& beam = *laser->line;
    EXPECT_NEAR(beam.FirstPoint().x, -9.75f, 0.35f);  // the panel's near face, less the beam's radius
    EXPECT_NEAR(beam.FirstPoint().z, 10.0f, 0.5f);

    stage.Disconnect();
    EXPECT_EQ(beam.PointCount(), 0);
    stage.Frames(11);
    EXPECT_FALSE(boundDevice->IsConnecting());
}

class BeamCoin final : public StageObject, public IStageCoin {
public:
    bool IsGet() const override { return takes > 0; }
    void GetCoin() override { ++takes; }
    int takes = 0;
};

// Coins on both legs of the beam: the one before the mirror and the one after it are taken once
// each, as the growing beam reaches them, and the beam goes on through them to the panel. Stage
// coins are triggers; a trigger that is no coin (a socket's) neither stops the beam nor spends its
// steps, and a solid coin is taken by the hit itself.
TEST_F(LaserStage, TheBeamTakesTheCoinsItPassesOnEitherSideOfTheMirror) {
    AddPanel();
    struct Placed {
        glm::vec3 at;
        bool trigger;
        bool coin;
    };
    const Placed placed[] = {{{0, 0, 7}, true, true}, {{0, 0, 4}, true, false}, {{-3, 0, 10}, true, false}, {{-5, 0, 10}, true, true}, {{-7, 0, 10}, false, true}};
    std::vector<BeamCoin*> coins;
    for (const Placed& p : placed) {
        engine::GameObject& o = stage.scene.CreateObject("Thing", stage.root);
        o.GetTransform().SetPosition(p.at);
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetTrigger(p.trigger);
        if (p.coin) coins.push_back(&o.AddComponent<BeamCoin>());
    }
    stage.Frames(1);
    stage.Connect();
    stage.Frames(3);
    EXPECT_EQ(coins[0]->takes, 0) << "taken before the beam reached it";
    stage.Frames(57);
    for (const BeamCoin* coin : coins) EXPECT_EQ(coin->takes, 1);
    EXPECT_TRUE(boundDevice->IsConnecting());
    EXPECT_NEAR(laser->line->FirstPoint().x, -9.75f, 0.35f);  // the beam ends at the panel, not at a trigger
}

TEST_F(LaserStage, APanelTagWithoutAPanelIsLoggedAndTheBeamGoesOn) {
    stage.Frames(1);
    stage.Connect();
    stage.Frames(60);
    EXPECT_TRUE(engine::Log::Contains("is tagged SolarPanel but has no solar panel"));
    EXPECT_LT(laser->line->FirstPoint().x, -12.0f);
}

TEST_F(LaserStage, ABeamThatMeetsNothingStopsAtTheStepLimit) {
    laser->GetTransform().SetRotation(engine::QuatFromEuler({0, 180, 0}));
    stage.Frames(1);
    stage.Connect();
    stage.Frames(150);
    EXPECT_EQ(laser->line->PointCount(), 152);  // still growing, a unit a frame (the nozzle and 151 steps)
    stage.Frames(60);
    // Traced with steps of 40: max(5, 200 / 40) = 5 steps, so 200 units.
    EXPECT_EQ(laser->line->PointCount(), 6);
    EXPECT_NEAR(laser->line->FirstPoint().z, -200.0f, 0.01f);
}

}  // namespace

namespace {

// The beam grows round two mirrors to a panel: it must not slip past the second mirror while it
// grows a unit a frame (short sweeps from points beside a mirror can miss it).
TEST(LaserGrowth, TheGrowingBeamTurnsAtEachMirrorOnItsWay) {
    device_test::DeviceStage stage;
    Laser& laser = stage.Add<Laser>([](engine::GameObject& o) {
        o.GetScene().CreateObject("Nozzle", &o).GetTransform().SetLocalPosition({0, 1.1f, 1.8f});
        o.GetScene().CreateObject("Beam", &o).AddComponent<CustomLine>();
    });
    laser.GetTransform().SetPosition({-5, 0, -5});
    laser.mask = stage.scene.Layers().Mask({"Default"});
    laser.Init();
    for (auto [x, yaw] : {std::pair{-5.0f, -45.0f}, std::pair{3.0f, 45.0f}}) {
        engine::GameObject& mirror = stage.scene.CreateObject("Mirror", stage.root);
        mirror.SetTag("Miror");
        mirror.GetTransform().SetPosition({x, 1.65f, 3.5f});
        mirror.GetTransform().SetRotation(engine::QuatFromEuler({0, yaw, 0}));
        mirror.AddComponent<engine::BoxCollider>().SetSize({3, 2.4f, 0.16f});
    }
    engine::GameObject& cells = stage.scene.CreateObject("Panel", stage.root);
    cells.SetTag("SolarPanel");
    cells.GetTransform().SetPosition({3, 1.6f, -3});
    cells.AddComponent<engine::BoxCollider>().SetSize({2.6f, 2, 0.3f});
    auto& panel = cells.AddComponent<SolarPanel>();
    auto& bound = stage.scene.CreateObject("Bound", stage.root).AddComponent<NoBatteryObject>();
    bound.SetHookUpObject(&panel);
    stage.Frames(1);
    stage.Connect();
    int frames = 0;
    for (; frames < 200 && !bound.IsConnecting(); ++frames) stage.Frames(1);
    // 6.4 up to the first mirror, 8 across, 6.2 down to the panel: about 21 frames of growth.
    EXPECT_LT(frames, 30);
    EXPECT_GT(frames, 15);
}

}  // namespace
