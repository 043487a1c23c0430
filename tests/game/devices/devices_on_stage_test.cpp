// Devices as the game builds them, from their templates on a stage: a plug that starts in a
// socket, the dark room a stage may be, and the toaster letting go of its box.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/render/renderer.h"
#include "game/devices/dark_light.h"
#include "game/devices/my_effector.h"
#include "game/devices/toaster.h"
#include "game/power/effect_requests.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/power/power_indicator.h"
#include "tests/game/stage/stage_fixture.h"

namespace {

// Builds small stages from StageData, one device and one outlet or strip each, and checks what the
// player would see: done state, payouts, the dark-room overlay, the strip's lamp and particles.
// OneDevice makes the data, Build turns it into a stage, and plugs move through real sockets with
// PlugIn and UnPlug instead of raised events. The overlay is reached through the one MyEffector
// instance, so its state can carry over from one stage to the next within a test, and several
// tests build stages in a row to check that.
class DevicesOnStage : public StageScene {
protected:
    // The base set-up has to run first, since the scene used by the next two calls comes from it.
    void SetUp() override {
        StageScene::SetUp();
        scene->MakeActive();
        RegisterEffectorTemplate(*scene);
    }

    // One device by a wall outlet; its plug starts in the outlet when `plugged`.
    static std::shared_ptr<StageData> OneDevice(const std::string& kind, bool plugged, bool dark = false) {
        // Held by shared pointer, so a test can build the same data twice, as a restart does.
        auto data = std::make_shared<StageData>();
        data->id = "one_" + kind;
        data->objectData = {Device(kind, {-3, 0, -2}, {0, 0.5, -3})};
        data->socketData = {Socket("WallOutlet", {3, 0, 5})};
        // One pair joins plug 0 to socket 0; without it the plug starts free.
        if (plugged) data->plugData = {{0, 0}};
        if (dark) {
            OtherObjectData room;
            room.Obj = "DarkRoom";
            data->otherObjectData = {room};
        }
        return data;
    }

    // Looked up on each call and not kept, so a test that builds several stages reads the current
    // overlay.
    DarkLight& Overlay() {
        MyEffector* effector = MyEffector::Instance();
        EXPECT_TRUE(effector && effector->DarkLight);
        return *effector->DarkLight;
    }
    // Which of the overlay's three images are on screen: "back dark light", a dash for each one
    // that is not.
    std::string OverlayShows() {
        // A missing image counts as not shown, and so does one whose parent is inactive.
        DarkLight& o = Overlay();
        const auto shown = [](const engine::Handle<engine::GameObject>& image) { return image && image->ActiveInHierarchy(); };
        return std::string(shown(o.backImage) ? "back" : "-") + " " + (shown(o.darkImage) ? "dark" : "-") + " " + (shown(o.lightImage) ? "light" : "-");
    }
    std::size_t Effects(std::string_view name) { return EffectRequests::Of(*scene).CountOf(name); }
};

struct StartsPluggedCase {
    const char* kind;
    std::size_t completeEffects;  // the one-run devices pay out once
};

// StageScene is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartsPlugged : public DevicesOnStage, public ::testing::WithParamInterface<StartsPluggedCase> {};

TEST_P(StartsPlugged, IsDoneWithItsPlugKeptAndPaysOutOnce) {
    StageInstance& stage = Build(OneDevice(GetParam().kind, true));
    NoBatteryObject* device = stage.objects()[0].Get();
    ASSERT_NE(device, nullptr);
    // Far more than the 40 frames in which the toaster test below sees its device done, or the
    // blender's 60, so a second payout would have time to show up.
    Frames(150);
    EXPECT_TRUE(device->IsConnecting());
    EXPECT_TRUE(stage.IsClear());
    ASSERT_EQ(stage.PlugList().size(), 1u);
    // Finishing must not push the plug out of the socket it started in.
    EXPECT_EQ(stage.PlugList()[0]->ConnectingSocket(), stage.sockets()[0].Get());
    EXPECT_EQ(Effects("CompleteEff"), GetParam().completeEffects);
}

// The kind also becomes the test's name, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Devices, StartsPlugged,
                         ::testing::Values(StartsPluggedCase{"Phone", 0}, StartsPluggedCase{"Television", 0}, StartsPluggedCase{"Toaster", 1},
                                           StartsPluggedCase{"Blender", 1}, StartsPluggedCase{"LightBulb", 0}, StartsPluggedCase{"Dryer", 0},
                                           StartsPluggedCase{"VentilationFan", 0}, StartsPluggedCase{"Fan", 0}, StartsPluggedCase{"FanWithRay", 0},
                                           StartsPluggedCase{"Laser", 0}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(DevicesOnStage, ABulbDarkensNoRoomItselfADarkRoomIsDarkUntilItsBulbIsLit) {
    StageInstance& lit = Build(OneDevice("LightBulb", false));
    Frames(2);
    EXPECT_EQ(OverlayShows(), "- - -");
    // The overlay is read straight after PlugIn and UnPlug, with no frame between, so it has to
    // change within those calls.
    lit.sockets()[0]->PlugIn(lit.PlugList()[0].Get());
    EXPECT_TRUE(lit.IsClear());
    EXPECT_EQ(OverlayShows(), "- - -");  // lit or pulled, a bulb in a room that is not dark shows nothing
    lit.sockets()[0]->UnPlug();
    EXPECT_EQ(OverlayShows(), "- - -");

    StageInstance& dark = Build(OneDevice("LightBulb", false, true));
    Frames(2);
    EXPECT_EQ(OverlayShows(), "back dark -");
    dark.sockets()[0]->PlugIn(dark.PlugList()[0].Get());
    // Lighting the bulb swaps the dark image for the light one, while the back image stays on.
    EXPECT_EQ(OverlayShows(), "back - light");
    EXPECT_TRUE(dark.IsClear());
}

TEST_F(DevicesOnStage, ARestartedDarkRoomIsDarkAgainAndALitOneStartsLit) {
    const auto data = OneDevice("LightBulb", false, true);
    StageInstance& first = Build(data);
    first.sockets()[0]->PlugIn(first.PlugList()[0].Get());
    Frames(1);
    // The lit stage is torn down after the new one has set up its darkness, so a bulb on its way
    // out must not leave the light image showing over the new room.
    Build(data);  // the old stage goes at the end of this frame, after the new one is built
    Frames(2);
    EXPECT_EQ(OverlayShows(), "back dark -");

    // Here the bulb gets power from the plug data alone, with no PlugIn call in the test.
    Build(OneDevice("LightBulb", true, true));
    Frames(2);
    EXPECT_EQ(OverlayShows(), "back - light");

    // The stage before left the back and light images on; a stage without a dark room must clear
    // both.
    Build(OneDevice("Phone", false));
    Frames(2);
    EXPECT_EQ(OverlayShows(), "- - -");
}

TEST_F(DevicesOnStage, APowerStripsLampIsLitOnlyWhilePowerFlowsThroughIt) {
    auto data = OneDevice("Phone", false);
    data->socketData = {Socket("PowerStrip2", {3, 0, 5})};
    StageInstance& stage = Build(data);
    Frames(2);
    // The lamp belongs to the strip, not to one socket: it is found upwards from socket 0, yet the
    // phone goes into socket 1 below.
    PowerIndicator* indicator = stage.sockets()[0]->GetGameObject().GetComponentInParent<PowerIndicator>();
    ASSERT_NE(indicator, nullptr);
    const engine::Renderer* lamp = indicator->lamp.Get();
    ASSERT_NE(lamp, nullptr);
    // Materials are compared by identity, so the lamp must use the indicator's own dark or lit
    // material and not a copy.
    EXPECT_EQ(lamp->SharedMaterial(), indicator->dark);
    stage.sockets()[1]->PlugIn(stage.PlugList()[0].Get());
    // The lamp is checked a frame after each change, unlike the overlay, which is read at once.
    Frames(1);
    EXPECT_EQ(lamp->SharedMaterial(), indicator->lit);
    stage.sockets()[1]->UnPlug();
    Frames(1);
    EXPECT_EQ(lamp->SharedMaterial(), indicator->dark);
}

TEST_F(DevicesOnStage, TheToasterLetsGoOfItsBoxOnceTheToastStartsAndSteamsWhenDone) {
    StageInstance& stage = Build(OneDevice("Toaster", false));
    Frames(2);
    engine::GameObject& toaster = stage.objects()[0]->GetGameObject();
    auto* box = toaster.GetComponent<engine::BoxCollider>();
    auto* steam = toaster.FindChild("Steam") ? toaster.FindChild("Steam")->GetComponent<engine::ParticleSystem>() : nullptr;
    ASSERT_TRUE(box && steam);
    EXPECT_TRUE(box->Enabled());
    stage.sockets()[0]->PlugIn(stage.PlugList()[0].Get());
    // No frame has run since PlugIn, so the box is switched off as soon as power arrives.
    EXPECT_FALSE(box->Enabled());
    // After 20 frames the toast is still under way and gives no steam; after 40 it is done and
    // steaming.
    Frames(20);
    EXPECT_FALSE(steam->IsPlaying());
    Frames(20);
    EXPECT_TRUE(stage.objects()[0]->IsConnecting());
    EXPECT_TRUE(steam->IsPlaying());
}

TEST_F(DevicesOnStage, TheBlenderSplashesOnlyWhileItBlends) {
    StageInstance& stage = Build(OneDevice("Blender", false));
    Frames(2);
    engine::GameObject* splashObject = stage.objects()[0]->GetGameObject().FindChild("Splash");
    auto* splash = splashObject ? splashObject->GetComponent<engine::ParticleSystem>() : nullptr;
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->IsEmitting());
    stage.sockets()[0]->PlugIn(stage.PlugList()[0].Get());
    // 20 frames fall within the blend and 60 after its end, so emission is checked before, during
    // and after the run.
    Frames(20);
    EXPECT_TRUE(splash->IsEmitting());
    Frames(40);
    EXPECT_TRUE(stage.objects()[0]->IsConnecting());
    EXPECT_FALSE(splash->IsEmitting());
}

}  // namespace
