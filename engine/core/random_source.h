#pragma once
// The one seeded random source. It is injected (the scene owns one); nothing calls rand() or the
// standard distributions, whose output differs between standard libraries. The generator is
// xoshiro128** seeded through splitmix64, and the range reductions below are our own, so the
// same seed gives the same numbers on every machine and compiler.
#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Uniform in [0, 1).
    float NextFloat01();

    // Integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max] (both ends reachable).
    float Range(float min, float max);

private:
    std::uint32_t s_[4]{};
};

}  // namespace engine
