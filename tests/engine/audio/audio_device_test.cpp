// The SDL output: with no device the system says so once and stays silent, sources still run their
// length; with SDL's "disk" driver the device really pulls the mixer, and the file holds the clip.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioDevice, NoDeviceFallsBackToSilenceWithOneLogLine) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::ClearCapture();
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Scene scene;
    auto& audio = scene.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Device));
    EXPECT_FALSE(audio.HasDevice());
    ASSERT_EQ(engine::Log::Captured().size(), 1u);
    EXPECT_NE(engine::Log::Captured()[0].text.find("sound is silent"), std::string::npos) << engine::Log::Captured()[0].text;

    // Sources behave as they would with a speaker: a clip of three frames ends on the third.
    auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Make("c", 44100, 1, std::vector<float>(735 * 3, 0.5f)));
    source.Play();
    int frames = 0;
    while (source.IsPlaying() && frames < 100) {
        scene.RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
}

TEST(AudioDevice, DiskDriverWritesTheMixedClip) {
    engine::Log::SetEchoToStderr(false);
    const fs::path folder = *engine::MakeTemporaryFolder("wattway-disk-audio");
    const fs::path file = folder / "out.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv path("SDL_DISKAUDIOFILE", file.string());

    std::vector<float> samples;
    for (int i = 0; i < 2000; ++i) samples.push_back(0.1f + 0.0004f * static_cast<float>(i));
    auto clip = AudioClip::Make("ramp", 44100, 1, samples);
    {
        engine::Scene scene;
        auto& audio = scene.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Device));
        ASSERT_TRUE(audio.HasDevice()) << "SDL's disk driver did not open";
        const auto voice = audio.GetMixer().Play(clip, engine::VoiceParams{0.5f});
        // The device pulls in real time; a generous bound only guards against a hang.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (audio.GetMixer().IsPlaying(voice) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(audio.GetMixer().IsPlaying(voice));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> written;
    float pair[2];
    while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) written.push_back(pair[0]);
    auto start = std::find_if(written.begin(), written.end(), [](float v) { return v != 0.0f; });
    ASSERT_GE(written.end() - start, static_cast<std::ptrdiff_t>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_FLOAT_EQ(start[static_cast<std::ptrdiff_t>(i)], samples[i] * 0.5f) << i;
    EXPECT_EQ(start[static_cast<std::ptrdiff_t>(samples.size())], 0.0f);
    fs::remove_all(folder);
}

}  // namespace
