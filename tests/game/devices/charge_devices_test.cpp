// Timing of the charge-type devices: phone, television, toaster, blender, light bulb and fan.
#include <gtest/gtest.h>

#include "game/devices/blender.h"
#include "game/devices/fan.h"
#include "game/devices/light_bulb.h"
#include "game/devices/no_battery_phone.h"
#include "game/devices/television.h"
#include "game/devices/toaster.h"
#include "tests/game/devices/device_fixture.h"

namespace {

using device_test::DeviceStage;
using State = NoBatteryPhone::State;

// Steps the charge-type devices frame by frame on a bare DeviceStage and checks them just before
// and just after the moment they should count as done. Connect and Disconnect raise the plug's
// events directly, so no socket takes part, and time moves only through Frames or Seconds, at 60
// frames a second. Animator states are added in the set-up callback because it runs before the
// device component is created. Init normally comes before power; one phone test turns that order
// round.
NoBatteryPhone& AddPhone(DeviceStage& stage) {
    NoBatteryPhone& phone = stage.Add<NoBatteryPhone>([](engine::GameObject& o) { DeviceStage::AddAnimator(o, {"Empty", "Full"}); });
    phone.Init();
    return phone;
}

TEST(Phone, ChargesForHalfASecondThenIsDone) {
    DeviceStage stage;
    NoBatteryPhone& phone = AddPhone(stage);
    stage.Connect();
    EXPECT_EQ(phone.CurrentState(), State::NoBattery);  // charging starts one frame later
    stage.Frames(1);
    EXPECT_EQ(phone.CurrentState(), State::Charging);
    EXPECT_EQ(phone.CurrentBattery(), 0.0f);
    // After the starting frame, 28 frames give about 0.47 s of charge and the next 4 about 0.53 s,
    // so the two checks straddle the half second.
    stage.Frames(28);
    EXPECT_EQ(phone.CurrentState(), State::Charging);
    EXPECT_FALSE(phone.IsConnecting());
    stage.Frames(4);
    EXPECT_EQ(phone.CurrentState(), State::Full);
    EXPECT_TRUE(phone.IsConnecting());
}

TEST(Phone, APartialChargeDrainsAtThreeTenthsASecondAndChargesOnFromWhatIsLeft) {
    DeviceStage stage;
    NoBatteryPhone& phone = AddPhone(stage);
    stage.Connect();
    stage.Frames(1 + 18);  // 0.3 s of charge
    const float charged = phone.CurrentBattery();
    EXPECT_NEAR(charged, 0.3f, 0.02f);
    stage.Disconnect();
    EXPECT_EQ(phone.CurrentState(), State::LowBattery);
    EXPECT_FALSE(phone.IsConnecting());
    stage.Seconds(0.5);
    // 30 frames at 0.3 a second take off 0.15, about half of what was charged.
    EXPECT_NEAR(phone.CurrentBattery(), charged - 0.15f, 0.01f);
    stage.Connect();
    stage.Frames(1);
    const float left = phone.CurrentBattery();
    // The battery counts seconds of charge: with about 0.15 left, 0.35 s are missing. This wait
    // stops 0.05 s short and the next 0.1 s crosses the line, which a charge restarted from zero
    // would not do.
    stage.Seconds(0.5f - left - 0.05f);
    EXPECT_FALSE(phone.IsConnecting());
    stage.Seconds(0.1);
    EXPECT_TRUE(phone.IsConnecting());
}

TEST(Phone, PulledWithinAFrameNeverChargesAndShowsEmptyOnceDrained) {
    DeviceStage stage;
    NoBatteryPhone& phone = AddPhone(stage);
    auto* anim = phone.GetGameObject().GetComponent<engine::Animator>();
    stage.Connect();
    // No frame runs between the two events, so the pull comes before charging can start.
    stage.Disconnect();
    stage.Frames(3);
    EXPECT_EQ(phone.CurrentState(), State::NoBattery);
    EXPECT_EQ(phone.CurrentBattery(), 0.0f);
    EXPECT_EQ(anim->CurrentState(), "Empty");
}

TEST(Phone, PowerThatArrivesBeforeInitIsKept) {
    DeviceStage stage;
    NoBatteryPhone& phone = stage.Add<NoBatteryPhone>([](engine::GameObject& o) { DeviceStage::AddAnimator(o, {"Empty", "Full"}); });
    stage.Connect();  // the plug started in a socket
    // Init follows the connect event here, so it must not reset power that has already arrived.
    phone.Init();
    stage.Seconds(0.6);
    EXPECT_TRUE(phone.IsConnecting());
}

TEST(Television, IsDoneHalfASecondAfterPowerAndAPullBeforeThenCancelsIt) {
    DeviceStage stage;
    auto& tv = stage.Add<Television>([](engine::GameObject& o) { DeviceStage::AddAnimator(o, {"Empty", "Full"}); });
    tv.Init();
    stage.Connect();
    stage.Seconds(0.3);
    stage.Disconnect();
    // 0.3 s powered and 0.25 s pulled add up to more than half a second, so a timer left running
    // would have finished by now.
    stage.Seconds(0.25);
    EXPECT_FALSE(tv.IsConnecting());
    EXPECT_NE(tv.anim->CurrentState(), "Empty");
    stage.Seconds(0.1);
    EXPECT_EQ(tv.anim->CurrentState(), "Empty");
    stage.Seconds(1.0);
    EXPECT_FALSE(tv.IsConnecting());

    stage.Connect();
    // The earlier 0.3 s count for nothing, unlike the phone's battery: 27 frames are too few, 33
    // are enough.
    stage.Seconds(0.45);
    EXPECT_FALSE(tv.IsConnecting());
    stage.Seconds(0.1);
    EXPECT_TRUE(tv.IsConnecting());
    EXPECT_EQ(tv.anim->CurrentState(), "Full");
}

// Toaster and blender latch: once started they finish even when pulled, and pay out once.
struct LatchCase {
    const char* name;
    double doneAfter;
    // Extra seconds to run after the done check before the payout is counted.
    double effectAfter;
};

class Latch : public ::testing::TestWithParam<LatchCase> {};

TEST_P(Latch, FinishesWhenPulledMidwayAndPaysOutOnce) {
    DeviceStage stage;
    NoBatteryObject* device = nullptr;
    if (std::string(GetParam().name) == "Toaster") device = &stage.Add<Toaster>([](engine::GameObject& o) { DeviceStage::AddAnimator(o, {"Toast"}); });
    else device = &stage.Add<Blender>([](engine::GameObject& o) { DeviceStage::AddAnimator(o, {"Blend"}); });
    device->Init();
    stage.Frames(2);
    stage.Connect();
    stage.Seconds(0.2);
    stage.Disconnect();
    stage.Connect();  // a second connection mid-way changes nothing
    stage.Disconnect();
    // Toaster: 12 + 15 = 27 of its 30 frames, then 6 more make 33. Blender: 12 + 30 = 42 of its
    // 45, then 48.
    stage.Seconds(GetParam().doneAfter - 0.2 - 0.05);
    EXPECT_FALSE(device->IsConnecting());
    stage.Seconds(0.1);
    EXPECT_TRUE(device->IsConnecting());
    stage.Seconds(GetParam().effectAfter);
    EXPECT_EQ(stage.Effects("CompleteEff"), 1u);
    // Two seconds would be enough for either device to run again and pay out twice.
    stage.Connect();
    stage.Seconds(2.0);
    EXPECT_TRUE(device->IsConnecting());
    EXPECT_EQ(stage.Effects("CompleteEff"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, Latch, ::testing::Values(LatchCase{"Toaster", 0.5, 0.0}, LatchCase{"Blender", 0.75, 0.35}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blender, WithoutItsSoundClipStillBlends) {
    DeviceStage stage;  // no sound service in this scene: no source at all
    auto& blender = stage.Add<Blender>();
    EXPECT_EQ(blender.Sound(), nullptr);
    blender.Init();
    stage.Connect();
    stage.Seconds(1.2);
    EXPECT_TRUE(blender.IsConnecting());
}

TEST(LightBulb, CountsAsDoneWhileLit) {
    DeviceStage stage;
    auto& bulb = stage.Add<LightBulb>();
    bulb.Init();
    stage.Connect();
    // No frame runs in this test: the bulb's state changes within the plug event itself.
    EXPECT_TRUE(bulb.IsConnecting());
    stage.Disconnect();
    EXPECT_FALSE(bulb.IsConnecting());
}

TEST(Fan, NeverHoldsUpTheStage) {
    DeviceStage stage;
    auto& fan = stage.Add<Fan>();
    EXPECT_FALSE(fan.IsConnecting());
    fan.Init();
    // Init alone makes the fan count as done, with no power at all.
    EXPECT_TRUE(fan.IsConnecting());
    stage.Connect();
    stage.Disconnect();
    EXPECT_TRUE(fan.IsConnecting());
}

}  // namespace
