#pragma once
// A tiny deterministic synthesiser for the game's sound clips: tones with pitch sweeps, noise from
// a seeded generator, simple filters and envelopes, layered into one mono buffer. The same recipe
// gives the same samples on every run.
#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw };

class Synth {
public:
    explicit Synth(int sampleRate) : rate_(sampleRate) {}

    int Rate() const { return rate_; }

    // A tone from `start` seconds for `length` seconds, its frequency gliding exponentially from
    // `fromHz` to `toHz`, shaped by an attack and an exponential decay (`decay` seconds to fall to
    // about a third; 0: none), at `gain`.
    struct Tone {
        double start = 0, length = 0.1;
        double fromHz = 440, toHz = 440;
        Wave wave = Wave::Sine;
        double gain = 0.5;
        double attack = 0.002, decay = 0;
        double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
    };
    void Add(const Tone& tone);

    // Noise from `start` for `length` seconds, passed through a one-pole low-pass whose cut-off
    // glides from `fromHz` to `toHz` (0: unfiltered), optionally high-passed at `highPassHz`.
    struct Noise {
        double start = 0, length = 0.1;
        double fromHz = 0, toHz = 0;
        double highPassHz = 0;
        double gain = 0.3;
        double attack = 0.001, decay = 0;
        std::uint32_t seed = 1;
    };
    void Add(const Noise& noise);

    // Multiplies the samples from `start` for `length` seconds by `gain(t)`, t in seconds from start.
    void Shape(double start, double length, const std::function<double(double)>& gain);

    // Scales the whole buffer so its loudest sample is `peak`, fades the first and last
    // milliseconds so it starts and ends without a click, and converts to 16 bits.
    std::vector<std::int16_t> Finish(double peak = 0.8, double fadeSeconds = 0.002);
    // As Finish, but the end is cross-faded into the start over `seconds`, so the clip loops
    // without a seam; the result is that much shorter.
    std::vector<std::int16_t> FinishLoop(double seconds, double peak = 0.8);

private:
    std::vector<double>& Reach(double seconds);
    std::vector<std::int16_t> Quantise(double peak);

    int rate_;
    std::vector<double> buffer_;
};

}  // namespace soundgen
