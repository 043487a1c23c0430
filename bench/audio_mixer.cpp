// The mixer's cost for one second of output (44100 stereo frames, in SDL-sized buffers of 1024),
// with 16 voices sounding: mono clips at the game's 22050 Hz with assorted pitches, some looping.
// Also the silent output's cost (advancing without mixing), which headless runs pay every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

std::shared_ptr<const engine::AudioClip> Tone(double hz) {
    std::vector<float> s(22050 * 2);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(0.3 * std::sin(6.283185307 * hz * static_cast<double>(i) / 22050));
    return engine::AudioClip::Make("tone", 22050, 1, std::move(s));
}

void StartVoices(engine::Mixer& mixer, int voices) {
    for (int v = 0; v < voices; ++v) {
        mixer.Play(Tone(200.0 + 50 * v), engine::VoiceParams{0.2f, 0.5f + 0.1f * static_cast<float>(v), true});
    }
}

void BM_MixOneSecond(benchmark::State& state) {
    engine::Mixer mixer;
    StartVoices(mixer, static_cast<int>(state.range(0)));
    std::vector<float> buffer(1024 * 2);
    for (auto _ : state) {
        for (int done = 0; done < 44100; done += 1024) mixer.Render(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_SilentOneSecond(benchmark::State& state) {
    engine::Mixer mixer;
    StartVoices(mixer, 16);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Advance(735);
    }
    state.SetLabel("per second of audio, 16 voices");
}
BENCHMARK(BM_SilentOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
