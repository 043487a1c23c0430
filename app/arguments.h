#pragma once
// The command line of `wattway`. Parsing never exits: it returns the options or an error text that
// names the argument, and main turns an error into exit status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct Arguments {
    bool headless = false;
    std::optional<std::string> contentDir;
    std::optional<std::string> dataDir;
    std::uint64_t seed = 1;
    std::optional<int> level;
    std::optional<std::string> language;  // en | ja | zh-Hans
    std::optional<std::string> region;    // two-letter country code
    std::optional<std::string> remoteConfig;
    std::optional<std::string> ads;       // --ads key=value,...: the simulated ad network and pacing
    std::optional<std::string> store;     // --store key=value,...: the simulated store
    std::optional<std::string> crossPromotion;  // --crosspromotion FILE: the promoted apps' list
    std::optional<double> now;            // unix seconds, from --now YYYY-MM-DDTHH:MM:SS
    std::optional<std::string> scriptFile;
    std::optional<long> frames;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> stateFile;
    bool uiGallery = false;  // --ui-gallery: the interface gallery instead of the game
    bool demoRoom = false;   // --demo-room: the engine's demo room instead of the game
    bool checkContent = false;  // --check-content: check every stage file and build each stage once
    bool solve = false;         // --solve: find the shortest moves that clear each stage (or --level N)
    std::optional<std::string> challenge;  // --challenge NAME with --solve: that challenge only
    // Tools only (no option): the run starts inside `challenge` at this stage (0 to 3), untimed.
    std::optional<int> challengeStageForTool;
    bool unpaced = false;  // --unpaced: window frames back to back, each finished, no pacing
    bool fps = false;      // --fps: print the drawn frame rate each second and a summary at the end
    std::optional<int> windowWidth, windowHeight;  // --window WxH
    bool analyticsReport = false;  // --analytics-report: what the local analytics store holds
    bool help = false;
};

struct ParseError {
    std::string message;
};

std::variant<Arguments, ParseError> ParseArguments(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
