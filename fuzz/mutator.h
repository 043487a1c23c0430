#pragma once
// Seeded mutations of a text, for the fuzz pass: bit flips, stray and structural bytes, cut and
// copied ranges, splices with another seed, and the tokens bad files are made of (numbers past a
// double, deep nesting, bytes that are not UTF-8). The same seed gives the same inputs.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
public:
    // No input grows past this; a little over the loaders' own limits, so those are tried too.
    static constexpr std::size_t kMaxBytes = 5u << 20;

    explicit Mutator(std::uint64_t seed) : rng_(seed) {}
    // One to four mutations of `input`; `corpus` supplies splices.
    std::string Mutate(const std::string& input, const std::vector<std::string>& corpus);

private:
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    void MutateOnce(std::string& text, const std::vector<std::string>& corpus);
    void SetNumberLeaf(std::string& text);

    std::mt19937_64 rng_;
};

}  // namespace fuzz
