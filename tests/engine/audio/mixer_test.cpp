// The mixer's output: what a voice of a known clip puts into the buffer at a volume and a pitch,
// how it ends, loops and gives way, read straight from Render.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;
using engine::MixerFormat;
using engine::VoiceParams;

// A clip whose every sample differs, so any misplaced frame shows: a ramp, and for stereo a right
// channel of the ramp's negative.
std::shared_ptr<const AudioClip> Ramp(int rate, int channels, std::size_t frames) {
    // The samples start at 0.1 and stay below 0.9, so the ramp is never zero itself and a zero in
    // the output of a mono clip means that the voice has ended. With 200 frames the last sample is
    // 0.1 + 0.8 * 199 / 200 = 0.896.
    std::vector<float> s;
    for (std::size_t i = 0; i < frames; ++i) {
        const float v = 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(frames);
        s.push_back(v);
        // Frames are interleaved, left then right. As the right channel is the exact negative, the
        // average of the two is zero, which is what a stereo clip mixed down to mono is expected
        // to give.
        if (channels == 2) s.push_back(-v);
    }
    return AudioClip::Make("ramp", rate, channels, std::move(s));
}

// The output the mixer should make: linear interpolation at k * step, the last frame held.
float Expected(const AudioClip& clip, double position, int channel) {
    // The cast drops the fraction, which equals rounding down because positions are not negative.
    // The position must lie below the frame count.
    const auto i = static_cast<std::size_t>(position);
    // Past the last frame there is nothing to blend with, so the last one stands in for its
    // neighbour. At position 199.5 of 200 frames both indexes are 199 and the result is sample 199
    // unchanged. The subtraction needs a clip of at least one frame.
    const std::size_t next = std::min(i + 1, clip.FrameCount() - 1);
    const double frac = position - static_cast<double>(i);
    const float a = clip.Sample(i, channel), b = clip.Sample(next, channel);
    return static_cast<float>(a + (b - a) * frac);
}

// One row of the table: the clip's format, the mixer's format and how the voice is played. Rates
// are in frames per second, volume is a plain factor, and pitch multiplies the speed at which the
// clip is read.
struct MixCase {
    const char* name;
    int clipRate, clipChannels, outRate, outChannels;
    float volume, pitch;
};

class MixerOutput : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixerOutput, HoldsTheClipAtItsVolumeAndPitchThenEnds) {
    const MixCase c = GetParam();
    const std::size_t clipFrames = 200;
    auto clip = Ramp(c.clipRate, c.clipChannels, clipFrames);
    Mixer mixer(MixerFormat{c.outRate, c.outChannels});
    const auto voice = mixer.Play(clip, VoiceParams{c.volume, c.pitch});
    ASSERT_TRUE(voice);

    // Clip frames consumed per output frame. A 22050 clip on a 44100 output at pitch 1 gives 0.5,
    // so 200 clip frames last 400 output frames; at pitch 2 the step is 1 and they last 200.
    const double step = static_cast<double>(c.pitch) * c.clipRate / c.outRate;
    // Rounded up, because an output frame sounds as long as its position is still inside the clip.
    // At pitch 1.3, 200 / 1.3 is about 153.8, so 154 frames sound and the last one reads near
    // position 198.9.
    const auto sounding = static_cast<std::size_t>(std::ceil(clipFrames / step));
    // Ten frames beyond the end are rendered in the same call, to see the voice go quiet within a
    // block and not just between two.
    std::vector<float> out((sounding + 10) * c.outChannels);
    mixer.Render(out.data(), sounding + 10);

    for (std::size_t k = 0; k < sounding; ++k) {
        for (int ch = 0; ch < c.outChannels; ++ch) {
            float want;
            // A stereo clip on a mono output is averaged, not summed, which would double the level
            // of a sound present in both channels.
            if (c.outChannels == 1 && c.clipChannels == 2) {
                want = (Expected(*clip, k * step, 0) + Expected(*clip, k * step, 1)) / 2;
            } else {
                want = Expected(*clip, k * step, ch);
            }
            // The tolerance leaves room for float rounding between the mixer's arithmetic and the
            // one here.
            ASSERT_NEAR(out[k * c.outChannels + ch], want * c.volume, 1e-5) << "frame " << k << " channel " << ch;
        }
    }
    // Silence is compared exactly: after the last sounding frame nothing may be left over, not
    // even a held last sample.
    for (std::size_t k = sounding; k < sounding + 10; ++k) {
        for (int ch = 0; ch < c.outChannels; ++ch) ASSERT_EQ(out[k * c.outChannels + ch], 0.0f) << "frame " << k;
    }
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// The last argument turns each case's name into the test's suffix. Google Test needs these names
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerOutput,
    ::testing::Values(MixCase{"SameRate", 44100, 1, 44100, 2, 1.0f, 1.0f}, MixCase{"HalfVolume", 44100, 1, 44100, 2, 0.5f, 1.0f},
                      MixCase{"Silent", 44100, 1, 44100, 2, 0.0f, 1.0f}, MixCase{"OctaveUp", 44100, 1, 44100, 2, 1.0f, 2.0f},
                      MixCase{"OctaveDown", 44100, 1, 44100, 2, 1.0f, 0.5f}, MixCase{"OddPitch", 44100, 1, 44100, 2, 0.7f, 1.3f},
                      MixCase{"HalfRateClip", 22050, 1, 44100, 2, 1.0f, 1.0f}, MixCase{"HalfRateClipPitched", 22050, 1, 44100, 2, 0.3f, 2.0f},
                      MixCase{"StereoClip", 44100, 2, 44100, 2, 0.8f, 1.0f}, MixCase{"StereoClipOnMono", 44100, 2, 44100, 1, 1.0f, 1.0f},
                      MixCase{"MonoOut", 22050, 1, 22050, 1, 0.25f, 1.5f}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return std::string(info.param.name); });

TEST(Mixer, VoicesAddUpAndTheSumIsClamped) {
    Mixer mixer(MixerFormat{1000, 1});
    auto loud = AudioClip::Make("loud", 1000, 1, std::vector<float>(10, 0.7f));
    mixer.Play(loud);
    // Half of the clip's ten frames are taken, so that the first voice is still sounding when the
    // second one joins.
    std::vector<float> one(5);
    mixer.Render(one.data(), 5);
    EXPECT_FLOAT_EQ(one[0], 0.7f);
    mixer.Play(loud);  // the first has 5 frames left, the second starts
    std::vector<float> two(5);
    mixer.Render(two.data(), 5);
    // Two voices at 0.7 sum to 1.4, which must come out as 1.0.
    EXPECT_FLOAT_EQ(two[0], 1.0f);
}

TEST(Mixer, LoopingVoiceWrapsToItsStartAndStopsOnlyWhenStopped) {
    Mixer mixer(MixerFormat{1000, 1});
    auto clip = AudioClip::Make("steps", 1000, 1, {0.1f, 0.2f, 0.3f, 0.4f});
    const auto voice = mixer.Play(clip, VoiceParams{1.0f, 1.0f, true});
    std::vector<float> out(10);
    // Ten frames of a four-frame clip are two full passes and two frames more, which leaves the
    // voice at its third sample.
    mixer.Render(out.data(), 10);
    const std::vector<float> want{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(out[i], want[i]) << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Looping switched off while it sounds: it finishes the pass it is in.
    mixer.SetLoop(voice, false);
    // The voice goes on from 0.3, plays 0.4, and then ends where it would have wrapped.
    mixer.Render(out.data(), 3);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, AdvancingSilentlyEndsVoicesOnTheSameFrameAsMixing) {
    auto clip = Ramp(22050, 1, 1000);
    for (float pitch : {1.0f, 0.9f, 1.37f, 2.5f}) {
        // One mixer renders and the other just moves its voices along. Both get equal steps, so
        // their positions must agree although the second produces no samples.
        Mixer mixed, silent;
        const auto a = mixed.Play(clip, VoiceParams{1.0f, pitch});
        const auto b = silent.Play(clip, VoiceParams{1.0f, pitch});
        // Room for 100 frames of two channels, the block size both mixers are given below.
        std::vector<float> buffer(2 * 100);
        int endedMixed = -1, endedSilent = -1;
        // The ends are compared by block of 100 frames. The limit of 200 blocks stops the loop
        // should a voice never finish, and the index left at -1 then fails the check after it.
        for (int block = 0; block < 200 && (endedMixed < 0 || endedSilent < 0); ++block) {
            mixed.Render(buffer.data(), 100);
            silent.Advance(100);
            if (endedMixed < 0 && !mixed.IsPlaying(a)) endedMixed = block;
            if (endedSilent < 0 && !silent.IsPlaying(b)) endedSilent = block;
        }
        EXPECT_GE(endedMixed, 0);
        EXPECT_EQ(endedMixed, endedSilent) << "pitch " << pitch;
    }
}

TEST(Mixer, FullMixerGivesWayToTheLeastImportantOldestVoice) {
    Mixer mixer(MixerFormat{1000, 1});
    auto clip = AudioClip::Make("long", 1000, 1, std::vector<float>(1000, 0.01f));
    std::vector<engine::VoiceId> voices;
    for (std::size_t i = 0; i < Mixer::kMaxVoices; ++i) {
        // A larger number means less important here: voice 3 gets 200 and is the first to go, the
        // others share 128.
        voices.push_back(mixer.Play(clip, VoiceParams{1, 1, false, i == 3 ? 200 : 128}));
    }
    // A more important voice takes the slot of the least important one.
    const auto urgent = mixer.Play(clip, VoiceParams{1, 1, false, 0});
    EXPECT_TRUE(mixer.IsPlaying(urgent));
    EXPECT_FALSE(mixer.IsPlaying(voices[3]));
    // An equal one takes the oldest's slot; the old id does not reach the new voice.
    const auto equal = mixer.Play(clip, VoiceParams{1, 1, false, 128});
    EXPECT_TRUE(mixer.IsPlaying(equal));
    // With voice 3 gone the remaining candidates tie at 128, and among those voice 0 was started
    // first.
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));
    // The id is stale on purpose, as its slot now belongs to another voice. The count after it
    // shows that the mixer is still full.
    mixer.SetVolume(voices[0], 0.0f);
    EXPECT_EQ(mixer.PlayingVoiceCount(), Mixer::kMaxVoices);
    // A less important one than everything playing does not play.
    EXPECT_FALSE(mixer.Play(clip, VoiceParams{1, 1, false, 256}));
    // Voice 1 is now the oldest at 128 and would have been the next to go, so its survival shows
    // that a refused request evicts nothing.
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
}

TEST(Mixer, ChangesReachASoundingVoice) {
    Mixer mixer(MixerFormat{1000, 1});
    // A constant clip makes the output equal to 0.5 times the gains, whatever the position.
    auto clip = AudioClip::Make("flat", 1000, 1, std::vector<float>(100, 0.5f));
    const auto voice = mixer.Play(clip);
    std::vector<float> out(10);
    mixer.Render(out.data(), 10);
    EXPECT_FLOAT_EQ(out[9], 0.5f);
    mixer.SetVolume(voice, 0.5f);
    mixer.SetMasterVolume(0.5f);
    mixer.Render(out.data(), 10);
    // Voice and master volume multiply: 0.5 * 0.5 * 0.5 = 0.125, from the first frame of the next
    // block.
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    mixer.SetPitch(voice, 0.0f);  // held still: silent, still playing
    mixer.Render(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // At pitch 0 the voice makes no progress towards its end, so it has to be stopped explicitly.
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

}  // namespace
