// fuzz_loaders: a seeded mutation pass over the loaders of outside data (stage files, the remote
// configuration and its cache, stored values, the framework's records, scripts). A fixed number of
// inputs per target, the same for the same seed; the first failing input is written beside the
// scratch folder and the program exits 1. Run in the sanitizer build, where undefined behaviour and bad memory stop it.
// `--part I/N` runs every N-th input from the I-th (counting from 0): N programs with parts 0 to
// N-1 run the same inputs as one, on N cores.
//
//   fuzz_loaders [--inputs N] [--seed S] [--part I/N] [--content DIR]
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"
#include "fuzz/mutator.h"
#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

bool Number(const char* text, std::uint64_t& out) {
    const std::string s = text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "I/N" with I < N.
bool Part(const char* text, std::uint64_t& part, std::uint64_t& parts) {
    const std::string s = text;
    const auto slash = s.find('/');
    if (slash == std::string::npos) return false;
    return Number(s.substr(0, slash).c_str(), part) && Number(s.substr(slash + 1).c_str(), parts) && part < parts;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t inputs = 1500, seed = 1, part = 0, parts = 1;
    fs::path content;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--inputs" && hasValue && Number(argv[i + 1], inputs)) {
            ++i;
        } else if (arg == "--seed" && hasValue && Number(argv[i + 1], seed)) {
            ++i;
        } else if (arg == "--part" && hasValue && Part(argv[i + 1], part, parts)) {
            ++i;
        } else if (arg == "--content" && hasValue) {
            content = argv[++i];
        } else {
            std::cerr << "usage: fuzz_loaders [--inputs N] [--seed S] [--part I/N] [--content DIR]\n";
            return 2;
        }
    }
    if (!content.empty()) engine::Resources::SetContentRoot(content);
    content = engine::Resources::ContentRoot();
    engine::Log::SetEchoToStderr(false);
    const auto scratch = engine::MakeTemporaryFolder("wattway-fuzz-");
    if (!scratch) return 1;

    int status = 0;
    const auto began = std::chrono::steady_clock::now();
    {
        std::vector<fuzz::Target> targets = fuzz::MakeTargets(content, *scratch);
        for (std::size_t t = 0; t < targets.size() && status == 0; ++t) {
            fuzz::Target& target = targets[t];
            fuzz::Mutator mutator(seed * 1000 + t);
            const auto start = std::chrono::steady_clock::now();
            const std::uint64_t share = std::max<std::uint64_t>(target.seeds.size(), inputs / std::max<std::uint64_t>(target.inputDivisor, 1));
            const std::uint64_t count = std::min(inputs, share);
            for (std::uint64_t n = 0; n < count; ++n) {
                // The seeds themselves first, then mutants of them.
                const std::string& base = target.seeds[n % target.seeds.size()];
                const std::string input = n < target.seeds.size() ? base : mutator.Mutate(base, target.seeds);
                // Every part makes every mutant, so the mutator's sequence (and each input) stays
                // the one of a whole run.
                if (n % parts != part) continue;
                const std::string failure = target.run(input);
                engine::Log::ClearCapture();
                if (failure.empty()) continue;
                const fs::path kept = scratch->parent_path() / (scratch->filename().string() + "-failing-input");
                std::ofstream(kept, std::ios::binary) << input;
                std::cerr << "fuzz: " << target.name << ", input " << n << " (seed " << seed << "): " << failure << "\n  the input is kept in " << kept.string() << "\n";
                status = 1;
                break;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::cout << "fuzz: " << target.name << ": " << (count - part + parts - 1) / parts << " inputs in " << seconds << " s" << (target.summary ? " (" + target.summary() + ")" : "") << "\n";
        }
    }
    std::error_code ignored;
    fs::remove_all(*scratch, ignored);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "fuzz: " << (status == 0 ? "no failure" : "failed") << " in " << seconds << " s (seed " << seed << (parts > 1 ? ", part " + std::to_string(part) + "/" + std::to_string(parts) : "") << ")\n";
    return status;
}
