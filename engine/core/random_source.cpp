/*
 * Expands a 64-bit seed into four 32-bit words and steps them with integer operations. Float and
 * range draws all go through NextU32, so each one taken advances the same sequence by one step.
 */
#include "engine/core/random_source.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // From an all-zero state the steps in NextU32 would yield zero forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomSource::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomSource::NextFloat01() {
    // The top 24 bits fit a float exactly, and the largest result is 16777215/16777216, still
    // below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

int RandomSource::Range(int min, int max) {
    // An empty range takes no draw, so the sequence stays where it was.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift reduction: deterministic, and unbiased enough for spans far below 2^32.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    // Range(10, 14) has span 4, so a draw of 0x80000000 gives r = 2 and the result 12.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float RandomSource::Range(float min, float max) {
    // 2^24 + 1 equally spaced values, so that max itself can come out.
    const float u = static_cast<float>(Range(0, (1 << 24) + 1)) * (1.0f / 16777216.0f);
    return min + (max - min) * u;
}

}  // namespace engine
