#pragma once
// The loaders the fuzz pass feeds: each target takes one input (the bytes of a file or an answer)
// and says what went wrong, or nothing. Going wrong is an exception that got out, a crash or
// undefined behaviour (the sanitizer build stops on those), or a broken promise of the loader
// (a store that loaded and saved must start clean the next time).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

struct Target {
    std::string name;
    std::vector<std::string> seeds;
    // Empty when the input was handled as it should be.
    std::function<std::string(const std::string& input)> run;
    // What the inputs came to ("41 loaded and built"), when the target counts it.
    std::function<std::string()> summary;
    // A target whose inputs are slow takes one in this many of the pass's inputs (its seeds at
    // least).
    std::uint64_t inputDivisor = 1;
};

// Targets working in `scratch` (a folder of their own), seeded from `content` and from the bad
// inputs the loaders must refuse.
std::vector<Target> MakeTargets(const std::filesystem::path& content, const std::filesystem::path& scratch);

}  // namespace fuzz
