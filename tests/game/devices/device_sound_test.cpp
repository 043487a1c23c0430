// Devices and the pooled sound sources they reserve: taken at creation, handed back once.
#include <gtest/gtest.h>

#include "game/devices/blender.h"
#include "game/devices/fan.h"
#include "game/feedback/audio_manager.h"
#include "game/power/plug.h"
#include "tests/game/feedback/feedback_scene.h"

namespace {

using QuillonUtilities::AudioManager;

struct SoundStage : feedback_test::FeedbackScene {
    AudioManager* manager = AudioManager::Instance();

    template <class T>
    T& Add() {
        engine::GameObject& object = scene.CreateObject("Device");
        T& device = object.AddComponent<T>();
        plug = &scene.CreateObject("Plug").AddComponent<Plug>();
        device.SetPlug(plug);
        return device;
    }
    Plug* plug = nullptr;
};

TEST(DeviceSound, TheBlenderReservesItsSoundAtCreationAndHandsItBackOnceAfterTheBlend) {
    SoundStage stage;
    ASSERT_NE(stage.manager, nullptr);
    Blender& blender = stage.Add<Blender>();
    ASSERT_NE(blender.Sound(), nullptr);  // before Init: power may come first
    EXPECT_EQ(stage.manager->ReservedCount(), 1u);
    stage.plug->OnConnected.Raise();
    blender.Init();
    stage.Run(70);  // the blend and the 0.3 s before the sound goes back
    EXPECT_TRUE(blender.IsConnecting());
    EXPECT_EQ(blender.Sound(), nullptr);
    EXPECT_EQ(stage.manager->ReservedCount(), 0u);
    stage.scene.DestroyImmediate(blender.GetGameObject());
    stage.Run(2);
    EXPECT_EQ(stage.manager->ReservedCount(), 0u);
}

TEST(DeviceSound, AFanDisabledInTheSceneReturnsItsHumAndPowerStillWorksWithout) {
    SoundStage stage;
    Fan& fan = stage.Add<Fan>();
    fan.Init();
    stage.plug->OnConnected.Raise();
    ASSERT_NE(fan.Sound(), nullptr);
    EXPECT_TRUE(fan.Sound()->IsPlaying());
    fan.GetGameObject().SetActive(false);
    EXPECT_EQ(stage.manager->ReservedCount(), 0u);
    fan.GetGameObject().SetActive(true);
    stage.plug->OnDisconnected.Raise();
    stage.plug->OnConnected.Raise();  // no source any more: nothing to play, nothing breaks
    EXPECT_EQ(fan.Sound(), nullptr);
    stage.Run(30);
    EXPECT_TRUE(fan.IsConnecting());
}

}  // namespace
