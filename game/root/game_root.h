#pragma once
// The one place that puts the game together: the templates and the stage files, the services the
// flow calls (stage generator, drag input, adverts, screens, skins, analytics, stage scores), the
// state sections of the game, and the boot. The app's shells (the window, the headless runner, the
// tools) make the scene, the clock and the report, then hand them here.
//
//   const GameRootOptions options{clock, report, args.level, args.ads, args.seed};
//   GameRootError error;
//   std::unique_ptr<GameRoot> game = ComposeGame(scene, options, error);  // none: error says why
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AdsConnection;
class ConsentConnection;
namespace VedazEvarav::Store {
class StoreConnection;
}

namespace engine {
class Scene;
class StateReport;
class WallClock;
}  // namespace engine

struct GameRootOptions {
    engine::WallClock& clock;
    engine::StateReport& report;
    std::optional<int> level;              // the level to start at; none: the stored one
    std::optional<std::string> adsSettings;  // the simulated ad network's overrides (--ads)
    std::uint64_t seed = 1;
    std::string region;  // the device's, upper case; empty: unknown (not privacy-sensitive)
    std::optional<std::string> storeSettings;  // the simulated store's overrides (--store)
};

struct GameRootError {
    enum class Kind { None, BadData, BadAds, BadStore };
    Kind kind = Kind::None;
    std::string text;  // what to tell the user, naming the file and the entry or the setting
};

// What a composed game holds for the run; it ends before the scene does.
class GameRoot {
public:
    GameRoot(std::unique_ptr<VedazEvarav::Store::StoreConnection> store, std::unique_ptr<AdsConnection> ads, std::unique_ptr<ConsentConnection> consent);
    ~GameRoot();
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

private:
    std::unique_ptr<VedazEvarav::Store::StoreConnection> store_;
    std::unique_ptr<AdsConnection> ads_;
    std::unique_ptr<ConsentConnection> consent_;  // goes first: it reaches the ad connection
};

// Builds the game into `scene` and boots it; none (with `error` set) on bad stage data or a bad ad
// setting, before anything of the game runs.
std::unique_ptr<GameRoot> ComposeGame(engine::Scene& scene, const GameRootOptions& options, GameRootError& error);
