/*
 * Tones and noise are summed into one buffer of doubles that grows to fit the latest end, so
 * layers may be added in any order and may overlap. Shape then scales whatever is in the buffer at
 * that moment, so it must follow the layers it is meant to affect. Finish or FinishLoop comes
 * last: both change the buffer in place and pass it to Quantise, so a Synth is good for one clip.
 */
#include "app/tools/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/wav_file.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double WaveAt(Wave wave, double phase) {  // phase in cycles
    // Subtracting the floor wraps the phase into one cycle, so callers can let it grow without
    // limit.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Square: return p < 0.5 ? 0.6 : -0.6;  // squares sound louder; keep them level
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

double Envelope(double t, double attack, double decay) {
    // The decay runs from t = 0 and not from the end of the attack, so a long attack with a short
    // decay never reaches full level.
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return decay > 0 ? rise * std::exp(-t / decay) : rise;
}

// xorshift32: the same numbers everywhere, unlike the standard distributions.
struct Xorshift {
    // The state must not be zero: shifts and xors would keep it there and each output would be -1.
    std::uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

}  // namespace

std::vector<double>& Synth::Reach(double seconds) {
    // Rounds up so a part sample at the end has room. The buffer never shrinks here, and new
    // samples start silent.
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * rate_));
    if (buffer_.size() < frames) buffer_.resize(frames, 0.0);
    return buffer_;
}

void Synth::Add(const Tone& tone) {
    auto& b = Reach(tone.start + tone.length);
    const auto first = static_cast<std::size_t>(tone.start * rate_);
    const auto count = static_cast<std::size_t>(tone.length * rate_);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double k = tone.length > 0 ? t / tone.length : 0;
        // The glide is even in pitch: from 100 to 400 Hz, the halfway point is 200. Both
        // frequencies must be above zero.
        double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, k);
        if (tone.vibratoDepth > 0) hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        b[first + i] += tone.gain * Envelope(t, tone.attack, tone.decay) * WaveAt(tone.wave, phase);
        // The phase is summed step by step because the frequency changes; working it out from t
        // alone would give the wrong pitch during a glide.
        phase += hz / rate_;
    }
}

void Synth::Add(const Noise& noise) {
    auto& b = Reach(noise.start + noise.length);
    const auto first = static_cast<std::size_t>(noise.start * rate_);
    const auto count = static_cast<std::size_t>(noise.length * rate_);
    Xorshift random{noise.seed ? noise.seed : 1};
    double low = 0, highState = 0, previous = 0;
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        double v = random.Next();
        if (noise.fromHz > 0) {
            const double k = noise.length > 0 ? t / noise.length : 0;
            const double hz = noise.fromHz * std::pow(noise.toHz / noise.fromHz, k);
            // This turns the cut-off into the share of the gap to v that low closes in one sample,
            // worked out anew as the cut-off glides.
            const double a = 1.0 - std::exp(-kTwoPi * hz / rate_);
            low += a * (v - low);
            v = low;
        }
        if (noise.highPassHz > 0) {
            const double r = std::exp(-kTwoPi * noise.highPassHz / rate_);
            // Only changes in the input feed the state, which otherwise shrinks by r, so a
            // constant level dies away. The input is already low-passed if both filters are on.
            highState = r * (highState + v - previous);
            previous = v;
            v = highState;
        }
        b[first + i] += noise.gain * Envelope(t, noise.attack, noise.decay) * v;
    }
}

void Synth::Shape(double start, double length, const std::function<double(double)>& gain) {
    auto& b = Reach(start + length);
    const auto first = static_cast<std::size_t>(start * rate_);
    const auto count = static_cast<std::size_t>(length * rate_);
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) b[first + i] *= gain(static_cast<double>(i) / rate_);
}

std::vector<std::int16_t> Synth::Quantise(double peak) {
    double loudest = 0;
    for (double v : buffer_) loudest = std::max(loudest, std::abs(v));
    // A silent buffer gets scale 0 instead of a division by zero.
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<std::int16_t> out(buffer_.size());
    for (std::size_t i = 0; i < buffer_.size(); ++i) out[i] = engine::ToPcm16(static_cast<float>(buffer_[i] * scale));
    return out;
}

std::vector<std::int16_t> Synth::Finish(double peak, double fadeSeconds) {
    // Half the buffer is the limit, so the two fades never overlap in a very short clip. At 22050
    // Hz, 0.002 seconds is 44 samples.
    const auto fade = std::min(buffer_.size() / 2, static_cast<std::size_t>(fadeSeconds * rate_));
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        buffer_[i] *= g;
        buffer_[buffer_.size() - 1 - i] *= g;
    }
    // Scaling after the fades means the loudest sample that remains is the one brought to peak.
    return Quantise(peak);
}

std::vector<std::int16_t> Synth::FinishLoop(double seconds, double peak) {
    const auto overlap = std::min(buffer_.size() / 2, static_cast<std::size_t>(seconds * rate_));
    const std::size_t keep = buffer_.size() - overlap;
    // The tail fades out over the head as the head fades in, so the last sample leads into the first.
    for (std::size_t i = 0; i < overlap; ++i) {
        // At i = 0 the head is replaced wholly by the sample that came right after the last one
        // kept, which makes the joint continuous.
        const double g = static_cast<double>(i) / static_cast<double>(overlap);
        buffer_[i] = buffer_[i] * g + buffer_[keep + i] * (1.0 - g);
    }
    buffer_.resize(keep);
    return Quantise(peak);
}

}  // namespace soundgen
