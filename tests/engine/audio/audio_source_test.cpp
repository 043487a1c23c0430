// Sources in a scene stepped frame by frame, with the audio system's silent output: a clip sounds
// for its length in frames, the captured output holds it, and stopping, disabling and one-shots
// behave as a source should.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// 44100 Hz out: 735 frames per scene frame.
constexpr int kRate = 44100;
constexpr std::size_t kPerFrame = 735;

std::shared_ptr<const AudioClip> Flat(std::size_t frames, float value = 0.5f) {
    return AudioClip::Make("flat", kRate, 1, std::vector<float>(frames, value));
}

struct AudioScene {
    engine::Scene scene;
    AudioSystem* audio;
    engine::GameObject& object = scene.CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();

    AudioScene() : audio(&scene.AddSystem(std::make_unique<AudioSystem>(engine::AudioOutput::Manual))) {
        engine::Log::SetEchoToStderr(false);
    }
    // Frames stepped until the source stops playing (or `limit`).
    int FramesUntilQuiet(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            scene.RunFrame();
            if (!source.IsPlaying()) return i;
        }
        return -1;
    }
};

TEST(AudioSourceInScene, AClipSoundsForItsLengthInFrames) {
    // 2.5 frames of sound: still playing after two frames, quiet after the third.
    AudioScene s;
    s.source.SetClip(Flat(kPerFrame * 5 / 2));
    s.source.Play();
    EXPECT_TRUE(s.source.IsPlaying());
    EXPECT_EQ(s.FramesUntilQuiet(), 3);
    // A pitch of 2 halves it.
    s.source.SetPitch(2.0f);
    s.source.Play();
    EXPECT_EQ(s.FramesUntilQuiet(), 2);
}

TEST(AudioSourceInScene, CapturedOutputHoldsTheClipFromTheFrameItStarted) {
    AudioScene s;
    s.audio->SetCapture(kPerFrame * 10);
    s.scene.RunFrame();  // one frame of silence first
    s.source.SetClip(Flat(100, 0.5f));
    s.source.SetVolume(0.4f);
    s.source.Play();
    s.scene.RunFrame();
    const std::vector<float> out = s.audio->TakeCaptured();
    ASSERT_EQ(out.size(), 2 * kPerFrame * 2);
    for (std::size_t k = 0; k < kPerFrame; ++k) ASSERT_EQ(out[2 * k], 0.0f) << k;
    for (std::size_t k = 0; k < 100; ++k) {
        ASSERT_FLOAT_EQ(out[2 * (kPerFrame + k)], 0.2f) << k;
        ASSERT_FLOAT_EQ(out[2 * (kPerFrame + k) + 1], 0.2f) << k;
    }
    EXPECT_EQ(out[2 * (kPerFrame + 100)], 0.0f);
}

TEST(AudioSourceInScene, LoopPlaysUntilStoppedAndOneShotPlaysOnceOverIt) {
    AudioScene s;
    s.audio->SetCapture(kPerFrame * 100);
    s.source.SetClip(Flat(kPerFrame / 3, 0.25f));
    s.source.SetLoop(true);
    s.source.Play();
    s.source.PlayOneShot(Flat(kPerFrame / 2, 0.5f), 0.5f);
    s.scene.RunFrame();
    std::vector<float> out = s.audio->TakeCaptured();
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f);                    // loop + one-shot at half volume
    EXPECT_FLOAT_EQ(out[2 * (kPerFrame - 1)], 0.25f);          // one-shot over, loop goes on
    for (int i = 0; i < 20; ++i) s.scene.RunFrame();
    EXPECT_TRUE(s.source.IsPlaying());
    s.source.Stop();
    EXPECT_FALSE(s.source.IsPlaying());
    // A one-shot on a looping source still plays once.
    s.source.PlayOneShot(s.source.Clip());
    EXPECT_EQ(s.FramesUntilQuiet(), 1);
}

TEST(AudioSourceInScene, VolumeChangesReachWhatIsSounding) {
    AudioScene s;
    s.audio->SetCapture(kPerFrame * 2);
    s.source.SetClip(Flat(kPerFrame * 10, 0.5f));
    s.source.Play();
    s.source.PlayOneShot(Flat(kPerFrame * 10, 0.5f), 0.5f);
    s.source.SetVolume(0.5f);
    s.scene.RunFrame();
    EXPECT_FLOAT_EQ(s.audio->TakeCaptured()[0], 0.25f + 0.125f);
}

TEST(AudioSourceInScene, DisablingOrDeactivatingStopsAndAnInactiveSourceDoesNotStart) {
    AudioScene s;
    s.source.SetClip(Flat(kPerFrame * 100));
    s.source.Play();
    s.source.SetEnabled(false);
    EXPECT_FALSE(s.source.IsPlaying());
    s.source.Play();
    EXPECT_FALSE(s.source.IsPlaying());
    s.source.SetEnabled(true);
    s.source.Play();
    s.object.SetActive(false);
    EXPECT_FALSE(s.source.IsPlaying());
    s.object.SetActive(true);
    s.source.Play();
    s.scene.DestroyImmediate(s.object);
    EXPECT_EQ(s.audio->GetMixer().PlayingVoiceCount(), 0u);
}

TEST(AudioSourceInScene, WithoutAnAudioSystemASourceIsSilentAndSaysSo) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::ClearCapture();
    engine::Scene scene;
    auto& object = scene.CreateObject("mute");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Flat(100));
    source.Play();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    int lines = 0;
    for (const auto& line : engine::Log::Captured()) lines += line.text.find("has no AudioSystem") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
